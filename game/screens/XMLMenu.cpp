/*
 * Runs the boot splash as a timed routine: Start plays the sound and starts CloseSplashscreen,
 * which waits, hides the picture and calls the ad manager's callbonus.
 */
#include "game/screens/XMLMenu.h"

#include "game/audio/InterfaceSound.h"
#include "game/services/AdManager.h"
#include "platform/core/Runtime.h"

namespace game {

void XMLMenu::Reflect(sc::TypeBuilder<XMLMenu>& t) {
    t.field("splashimage", &XMLMenu::splashimage)
        .field("splashSound", &XMLMenu::splashSound)
        .op("CloseSplashscreen", &XMLMenu::CloseSplashscreen)
        .op("CallClosebutton", &XMLMenu::CallClosebutton);
}

void XMLMenu::Start() {
    InterfaceSound::play(splashSound);
    StartCoroutine(CloseSplashscreen());
}

sc::Routine XMLMenu::CloseSplashscreen() {
    co_await sc::Wait{kSplashSeconds};
    // The picture and the ad manager are each optional; without a manager nothing here moves on
    // from the boot scene.
    if (sc::SceneObject* splash = splashimage.get()) splash->SetActive(false);
    if (AdManager* ads = AdManager::Instance()) ads->callbonus();
}

sc::Routine XMLMenu::CallClosebutton() {
    co_await sc::Wait{kCloseSeconds};
    gameObject().runtime().LoadScene(kLoaderSceneIndex);
}

}  // namespace game
