#pragma once
// What the game does when a scene it asks for cannot be built, although the start checked every
// scene (its file changed, went away or can no longer be read): with a window it goes back to the
// main menu and shows the error there (errorScreen, a LoadErrorScreen); a headless run, or one
// whose main menu is the broken scene, ends with exit code 2 after logging the error.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/FieldTypes.h"

namespace sc {
class Runtime;
}

namespace game {

class SceneLoadFailure : public sc::Component {
  public:
    static constexpr const char* kMenuScene = "Menu_New";
    static constexpr const char* kErrorScreenTemplate = "screens/LoadError";

    bool endRun = false;  // headless: nobody is there to read a screen
    sc::TemplateRef errorScreen;

    static void Reflect(sc::TypeBuilder<SceneLoadFailure>& t) {
        t.field("endRun", &SceneLoadFailure::endRun).field("errorScreen", &SceneLoadFailure::errorScreen);
    }

    // The program's one, kept across scenes. With a window it loads (and so checks) the error
    // screen's template: throws ContentError when it is broken.
    static SceneLoadFailure& addTo(sc::Runtime& runtime, bool endRun);

    void Awake() override;
    void OnDestroy() override;

  private:
    void failed(const std::string& scene, const std::string& error);
    void sceneLoaded(const std::string& scene);

    std::string pendingError_;  // shown once the main menu is back
    std::uint64_t failedHandle_ = 0;
    std::uint64_t loadedHandle_ = 0;
};

}  // namespace game
