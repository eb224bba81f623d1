/*
 * Enters the enemy, shot, prop and sensor components in the type registry and hooks up the resets
 * of the classes that keep static state. The gameplay types go first, then the components, then
 * the resets. Component registration runs on every call, while the resets are added on the first
 * call only.
 */
#include "game/enemies/EnemiesTypes.h"

#include "game/enemies/BossHealthBar.h"
#include "game/enemies/EnemyShot.h"
#include "game/enemies/HitDetector.h"
#include "game/enemies/JunkCarController.h"
#include "game/enemies/OppTruckController.h"
#include "game/enemies/VfxBeamEnemy.h"
#include "game/enemies/barrelController.h"
#include "game/enemies/bigRoboController.h"
#include "game/enemies/checkCrashing.h"
#include "game/enemies/checkFallDown.h"
#include "game/enemies/cratesController.h"
#include "game/enemies/doorController.h"
#include "game/enemies/enemy1Controller.h"
#include "game/enemies/enemyBullet.h"
#include "game/enemies/oilTanker.h"
#include "game/enemies/roboController.h"
#include "game/enemies/spaceShipController.h"
#include "game/enemies/spaceShipTriggerCheck.h"
#include "game/enemies/staticEnemy1Controller.h"
#include "game/enemies/staticEnemy2Controller.h"
#include "game/gameplay/GameplayTypes.h"

namespace game {

void registerEnemiesTypes() {
    // The shots name the weapon kinds, which gameplay registers.
    registerGameplayTypes();

    // Props, hazards and sensors; none of these has a reset below.
    sc::registerComponent<cratesController>("cratesController");
    sc::registerComponent<BossHealthBar>("BossHealthBar");
    sc::registerComponent<barrelController>("barrelController");
    sc::registerComponent<doorController>("doorController");
    sc::registerComponent<oilTanker>("oilTanker");
    sc::registerComponent<HitDetector>("HitDetector");
    sc::registerComponent<checkCrashing>("checkCrashing");
    sc::registerComponent<checkFallDown>("checkFallDown");

    // Enemies with their shots and helpers. A new class here that keeps static state also needs a
    // line among the resets, or its values carry over from one run to the next.
    sc::registerComponent<enemy1Controller>("enemy1Controller");
    sc::registerComponent<staticEnemy1Controller>("staticEnemy1Controller");
    sc::registerComponent<staticEnemy2Controller>("staticEnemy2Controller");
    sc::registerComponent<enemyBullet>("enemyBullet");
    sc::registerComponent<VfxBeamEnemy>("VfxBeamEnemy");
    sc::registerComponent<roboController>("roboController");
    sc::registerComponent<bigRoboController>("bigRoboController");
    sc::registerComponent<spaceShipController>("spaceShipController");
    sc::registerComponent<spaceShipTriggerCheck>("spaceShipTriggerCheck");
    sc::registerComponent<OppTruckController>("OppTruckController");
    sc::registerComponent<JunkCarController>("JunkCarController");

    // Registering again (every test does) must not stack the resets up.
    static const bool resetsAdded = [] {
        // EnemyShot has a reset but no registration above, since it is no component and holds only
        // static members. Its reset empties the speeds kept per template and sets the shot count
        // back to 0.
        sc::Registry::addReset(&EnemyShot::resetClassState);
        sc::Registry::addReset(&enemy1Controller::resetClassState);
        sc::Registry::addReset(&staticEnemy1Controller::resetClassState);
        sc::Registry::addReset(&staticEnemy2Controller::resetClassState);
        sc::Registry::addReset(&roboController::resetClassState);
        sc::Registry::addReset(&bigRoboController::resetClassState);
        sc::Registry::addReset(&spaceShipController::resetClassState);
        sc::Registry::addReset(&OppTruckController::resetClassState);
        sc::Registry::addReset(&JunkCarController::resetClassState);
        // The value itself means nothing; it gives the static an initialiser, which the language
        // runs once, the first time control gets here.
        return true;
    }();
    (void)resetsAdded;
}

}  // namespace game
