#include "game/services/ServicesTypes.h"

#include "game/services/AdManager.h"
#include "game/services/AdNetworkScript.h"
#include "game/services/rate.h"
#include "game/services/testmenu.h"

namespace game {

void registerServicesTypes() {
    sc::registerComponent<AdManager>("AdManager");
    sc::registerComponent<AdNetworkScript>("AdNetworkScript");
    sc::registerComponent<rate>("rate");
    sc::registerComponent<testmenu>("testmenu");

    // Registering again (every test does) must not stack the resets up.
    static const bool resetsAdded = [] {
        sc::Registry::addReset(&AdManager::resetClassState);
        sc::Registry::addReset(&AdNetworkScript::resetClassState);
        return true;
    }();
    (void)resetsAdded;
}

}  // namespace game
