/*
 * Makes a rate button unpressable when AdManager reports a rating; it never enables one again, and
 * a null object is ignored.
 */
#include "game/screens/RateButton.h"

#include "game/services/AdManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

namespace game {

void RateButton::lockIfRated(sc::SceneObject* rateBtn) {
    if (!rateBtn || !AdManager::rated()) return;
    if (auto* button = rateBtn->GetComponent<sc::Button>()) button->interactable = false;
}

}  // namespace game
