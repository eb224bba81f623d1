/*
 * Passes the panel's two buttons to the ad manager, looked up at each press; without one, a press
 * does nothing.
 */
#include "game/services/testmenu.h"

#include "game/services/AdManager.h"

namespace game {

void testmenu::Reflect(sc::TypeBuilder<testmenu>& t) {
    t.op("Showmainad", &testmenu::Showmainad).op("showrewardad", &testmenu::showrewardad);
}

void testmenu::Showmainad() {
    if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitial();
}

void testmenu::showrewardad() {
    if (AdManager* ads = AdManager::Instance()) ads->ShowRewarded();
}

}  // namespace game
