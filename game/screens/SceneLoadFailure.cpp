/*
 * Handles failed scene loads for as long as the program runs. addTo creates the object and gives
 * it the error screen, and Awake subscribes to the runtime's two scene events. failed either asks
 * to quit or keeps the message in pendingError_ and loads the main menu; sceneLoaded then shows
 * the message there and clears it.
 */
#include "game/screens/SceneLoadFailure.h"

#include "game/screens/LoadErrorScreen.h"
#include "platform/core/Content.h"
#include "platform/core/ContentFile.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"

namespace game {

SceneLoadFailure& SceneLoadFailure::addTo(sc::Runtime& runtime, bool endRun) {
    // Loaded now, while the content is known to be sound; a folder without it (a test's own
    // content) ends the run instead.
    sc::TemplateRef screen;
    const std::string file = runtime.content().dir() + "/templates/" + kErrorScreenTemplate + ".json";
    if (!endRun && sc::contentFileProblem(file) != "does not exist")
        screen.prototype = runtime.content().loadTemplate(kErrorScreenTemplate);
    sc::SceneObject* object = runtime.createObject("SceneLoadFailure");
    // The object must outlive the scene change, because the message is stored before the main menu
    // loads and shown after it.
    runtime.DontDestroyOnLoad(object);
    auto* failure = object->AddComponent<SceneLoadFailure>();
    // Awake uses neither field, so setting them after AddComponent is early enough.
    failure->endRun = endRun;
    failure->errorScreen = std::move(screen);
    return *failure;
}

void SceneLoadFailure::Awake() {
    sc::Runtime& runtime = gameObject().runtime();
    failedHandle_ = runtime.sceneLoadFailed.add(
        [this](const std::string& scene, const std::string& error) { failed(scene, error); });
    loadedHandle_ = runtime.sceneLoaded.add([this](const std::string& scene) { sceneLoaded(scene); });
}

void SceneLoadFailure::OnDestroy() {
    sc::Runtime& runtime = gameObject().runtime();
    // Both callbacks capture this, so they must be removed before the component is gone.
    runtime.sceneLoadFailed.remove(failedHandle_);
    runtime.sceneLoaded.remove(loadedHandle_);
}

void SceneLoadFailure::failed(const std::string& scene, const std::string& error) {
    sc::log::error(error);
    sc::Runtime& runtime = gameObject().runtime();
    // A failing main menu has to end the run: loading it again from here could fail again and loop
    // without end.
    if (endRun || scene == kMenuScene || !errorScreen) {
        runtime.requestQuit(2);
        return;
    }
    pendingError_ = error;
    runtime.LoadScene(kMenuScene);
}

void SceneLoadFailure::sceneLoaded(const std::string& scene) {
    if (pendingError_.empty() || scene != kMenuScene) return;
    sc::SceneObject* screen = gameObject().runtime().Instantiate(errorScreen);
    if (auto* shown = screen->GetComponent<LoadErrorScreen>()) shown->show(pendingError_);
    pendingError_.clear();
}

}  // namespace game
