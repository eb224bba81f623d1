/*
 * Runs the rate popup's buttons. Start delays the close button, and both ways out hide the popup
 * object held by the ad manager.
 */
#include "game/services/rate.h"

#include "game/services/AdManager.h"
#include "platform/core/SceneObject.h"

namespace game {

namespace {
void closeRatePopup(AdManager* ads) {
    // Accepts a null manager, so callers can pass Instance() straight in.
    if (ads && ads->Ratepopup) ads->Ratepopup->SetActive(false);
}
}  // namespace

void rate::Reflect(sc::TypeBuilder<rate>& t) {
    t.field("closebtn", &rate::closebtn)
        .op("closebtnac", &rate::closebtnac)
        .op("callRate", &rate::callRate)
        .op("callrateclose", &rate::callrateclose);
}

void rate::Start() {
    Invoke(&rate::closebtnac, kCloseButtonDelay);
}

void rate::closebtnac() {
    if (closebtn) closebtn->SetActive(true);
}

void rate::callRate() {
    AdManager* ads = AdManager::Instance();
    if (ads) ads->RateUS();
    // The popup closes after RateUS whatever came of it, since no result is checked.
    closeRatePopup(ads);
}

void rate::callrateclose() {
    closeRatePopup(AdManager::Instance());
}

}  // namespace game
