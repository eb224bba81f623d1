/*
 * Makes the service types known to the registry and adds the resets for their class-level state.
 * The type registrations run on each call, while the resets are added once per process.
 * LaunchClock is not a component but keeps static state, so it appears only among the resets.
 */
#include "game/services/ServicesTypes.h"

#include "game/services/AdManager.h"
#include "game/services/AdNetworkScript.h"
#include "game/services/LaunchClock.h"
#include "game/services/NotificationManager.h"
#include "game/services/RatePrompt.h"
#include "game/services/rate.h"
#include "game/services/testmenu.h"

namespace game {

void registerServicesTypes() {
    sc::registerComponent<AdManager>("AdManager");
    sc::registerComponent<AdNetworkScript>("AdNetworkScript");
    sc::registerComponent<rate>("rate");
    sc::registerComponent<testmenu>("testmenu");
    sc::registerStruct<Notification>("Notification");
    sc::registerComponent<NotificationManager>("NotificationManager");
    sc::registerComponent<RatePrompt>("RatePrompt");

    // Registering again (every test does) must not stack the resets up.
    static const bool resetsAdded = [] {
        // A class that gains mutable static state needs its reset added in this block, or values
        // from an earlier run would carry over.
        sc::Registry::addReset(&AdManager::resetClassState);
        sc::Registry::addReset(&AdNetworkScript::resetClassState);
        sc::Registry::addReset(&LaunchClock::resetClassState);
        return true;
    }();
    (void)resetsAdded;
}

}  // namespace game
