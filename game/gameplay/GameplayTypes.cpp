/*
 * Ties the gameplay classes to the string names under which the runtime's registry knows them. One
 * call registers the enumerations first, then the components, then the static run state by
 * address, and finally the functions that put class-level state back. The first three groups are
 * registered again on each call, while the resets are added on the first call only.
 */
#include "game/gameplay/GameplayTypes.h"

#include "game/gameplay/BikeTrigger.h"
#include "game/gameplay/CamFollower.h"
#include "game/gameplay/CamFollower2.h"
#include "game/gameplay/CameraShake.h"
#include "game/gameplay/GhostRace.h"
#include "game/gameplay/GhostTruck.h"
#include "game/gameplay/DebrisGuard.h"
#include "game/gameplay/TruckController.h"
#include "game/gameplay/TruckcontrollerInGarage.h"
#include "game/gameplay/VfxBeam.h"
#include "game/gameplay/VfxDespawn.h"
#include "game/gameplay/VfxFlameThrower.h"
#include "game/gameplay/bulletLogic.h"
#include "game/gameplay/camBackMoveTrigger.h"
#include "game/gameplay/changeCamera.h"
#include "game/gameplay/gamePlayHandler.h"
#include "game/gameplay/playerBullet.h"

namespace game {

void registerGameplayTypes() {
    using Kind = gamePlayHandler::effectTypes;
    // Each name is paired with the enumerator's number by hand. Reordering or inserting values in
    // effectTypes means changing this list as well, or a name would stand for a different effect.
    sc::registerEnum<Kind>("effectTypes", {{"Vulcan", 0},
                                           {"SoloGun", 1},
                                           {"Sniper", 2},
                                           {"Seeker", 3},
                                           {"PlasmaGun", 4},
                                           {"PlasmaBeam", 5},
                                           {"PlasmaBeamHeavy", 6},
                                           {"LightningGun", 7},
                                           {"FlameRed", 8},
                                           {"LaserImpulse", 9}});
    // The same pairing by hand as above, for the two kinds of BikeTrigger.
    sc::registerEnum<BikeTrigger::triggerType>("triggerType", {{"isSavePoint", 0}, {"isStar", 1}});

    // The string is the component's name in the registry and is independent of the C++ class name:
    // renaming a class in code leaves the string as it was, and a new gameplay component needs its
    // own line here.
    sc::registerComponent<gamePlayHandler>("gamePlayHandler");
    sc::registerComponent<BikeTrigger>("BikeTrigger");
    sc::registerComponent<TruckController>("TruckController");
    sc::registerComponent<TruckcontrollerInGarage>("TruckcontrollerInGarage");
    sc::registerComponent<playerBullet>("playerBullet");
    sc::registerComponent<VfxBeam>("VfxBeam");
    sc::registerComponent<VfxFlameThrower>("VfxFlameThrower");
    sc::registerComponent<VfxDespawn>("VfxDespawn");
    sc::registerComponent<bulletLogic>("bulletLogic");
    sc::registerComponent<CamFollower>("CamFollower");
    sc::registerComponent<CamFollower2>("CamFollower2");
    sc::registerComponent<camBackMoveTrigger>("camBackMoveTrigger");
    sc::registerComponent<changeCamera>("changeCamera");
    sc::registerComponent<CameraShake>("CameraShake");
    sc::registerComponent<GhostRace>("GhostRace");
    sc::registerComponent<GhostTruck>("GhostTruck");
    sc::registerComponent<DebrisGuard>("DebrisGuard");

    using G = gamePlayHandler;
    // Statics belong to no object, so they are registered under a dotted class and member name
    // with their own address. The type given to fieldType has to match the variable's declared
    // type.
    sc::Registry::addStatic("gamePlayHandler.cameFromLvlComplete", sc::Registry::fieldType<bool>(),
                            &G::cameFromLvlComplete);
    sc::Registry::addStatic("gamePlayHandler.selectedCarIndex", sc::Registry::fieldType<int>(),
                            &G::selectedCarIndex);
    sc::Registry::addStatic("gamePlayHandler.selectedLevelIndex", sc::Registry::fieldType<int>(),
                            &G::selectedLevelIndex);
    sc::Registry::addStatic("gamePlayHandler.selectedLevelFromAry", sc::Registry::fieldType<int>(),
                            &G::selectedLevelFromAry);
    sc::Registry::addStatic("gamePlayHandler.showHelp", sc::Registry::fieldType<bool>(), &G::showHelp);
    sc::Registry::addStatic("gamePlayHandler.directPlayInGame", sc::Registry::fieldType<bool>(),
                            &G::directPlayInGame);
    // The race request lives in GhostRace, not in the level controller, hence its different
    // prefix.
    sc::Registry::addStatic("GhostRace.raceNext", sc::Registry::fieldType<bool>(), &GhostRace::raceNext);

    // Registering again (every test does) must not stack the resets up.
    static const bool resetsAdded = [] {
        // This body runs once per process, as the initialiser of a function-local static. A class
        // that gains static run state needs its reset added here, or values from one run carry
        // over into the next.
        sc::Registry::addReset(&gamePlayHandler::resetClassState);
        sc::Registry::addReset(&TruckController::resetClassState);
        sc::Registry::addReset(&TruckcontrollerInGarage::resetClassState);
        sc::Registry::addReset(&GhostRace::resetClassState);
        return true;
    }();
    (void)resetsAdded;
}

}  // namespace game
