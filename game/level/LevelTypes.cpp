/*
 * Binds the level component classes to the names they are registered under and hooks
 * helpController's static state into the registry's reset.
 */
#include "game/level/LevelTypes.h"

#include "game/level/TrackGround.h"
#include "game/level/helpController.h"
#include "game/level/helpTrigger.h"
#include "game/level/levelsController.h"
#include "game/level/movIngBridgeTrigger.h"
#include "game/level/movingBridgeExitTrigger.h"
#include "game/level/movingPlatform.h"
#include "game/level/movingShip.h"
#include "game/level/movingpathShip.h"
#include "game/level/transPathTrigger.h"

namespace game {

void registerLevelTypes() {
    // The string is the registered name and is independent of the C++ identifier, so renaming a
    // class must leave the string as it is wherever that name is already in use.
    sc::registerComponent<levelsController>("levelsController");
    sc::registerComponent<movIngBridgeTrigger>("movIngBridgeTrigger");
    sc::registerComponent<movingBridgeExitTrigger>("movingBridgeExitTrigger");
    sc::registerComponent<movingPlatform>("movingPlatform");
    sc::registerComponent<movingShip>("movingShip");
    sc::registerComponent<movingpathShip>("movingpathShip");
    sc::registerComponent<transPathTrigger>("transPathTrigger");
    sc::registerComponent<helpController>("helpController");
    sc::registerComponent<helpTrigger>("helpTrigger");
    sc::registerComponent<TrackGround>("TrackGround");
    // Registering again (every test does) must not stack the reset up.
    static const bool resetAdded = [] {
        // The initialiser of a function-local static runs on the first call alone, so later calls
        // repeat the component registrations above but skip this line. The reset drops the
        // recorded helpController pointer.
        sc::Registry::addReset(&helpController::resetClassState);
        return true;
    }();
    (void)resetAdded;
}

}  // namespace game
