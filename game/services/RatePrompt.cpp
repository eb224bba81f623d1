/*
 * Listens for scene loads and runs check when the menu scene arrives. The answer depends on stored
 * progress and on the ad manager's popup.
 */
#include "game/services/RatePrompt.h"

#include "game/progress/StoreManager.h"
#include "game/services/AdManager.h"
#include "platform/core/Runtime.h"
#include "platform/storage/Prefs.h"

namespace game {

void RatePrompt::Awake() {
    sceneLoadedHandle = gameObject().runtime().sceneLoaded.add([this](const std::string& scene) {
        if (scene == "Menu_New") check();
    });
}

void RatePrompt::OnDestroy() {
    // The handler captures this, so it must be gone before the component is.
    gameObject().runtime().sceneLoaded.remove(sceneLoadedHandle);
}

void RatePrompt::check() {
    if (sc::Prefs::GetInt(kShownKey, 0) != 0 || AdManager::rated()) return;
    if (sc::Prefs::GetInt(StoreManager::LevelsUnlock, 1) < kAfterLevelsUnlocked) return;
    AdManager* ads = AdManager::Instance();
    if (!ads || !ads->Ratepopup) return;
    ads->Ratepopup->SetActive(true);
    // Stored only after the popup has been activated; a visit without a manager or popup returns
    // earlier and leaves the prompt due.
    sc::Prefs::SetInt(kShownKey, 1);
}

}  // namespace game
