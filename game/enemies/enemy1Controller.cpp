/*
 * Keeps track of the current gun carrier and adds the wheel handling to the wreck that GunEnemy's
 * breakApart performs.
 */
#include "game/enemies/enemy1Controller.h"

#include "game/ClassInstance.h"
#include "game/enemies/EnemyWreck.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace game {

enemy1Controller* enemy1Controller::Instance() {
    return recordedOrFound(instance_, InstanceSearch::ActiveOnly);
}

void enemy1Controller::resetClassState() {
    instance_.reset();
}

void enemy1Controller::Reflect(sc::TypeBuilder<enemy1Controller>& t) {
    reflectShared(t, true, false);
    t.op("Fire2", &enemy1Controller::Fire2);
}

void enemy1Controller::Awake() {
    instance_ = this;
}

void enemy1Controller::crashTruck(sc::SceneObject* obstacle) {
    sc::log::info("enemy1 controller crashTruck");
    // The joints go first, while the body and wheels they connect are still intact; breakApart
    // then strips the body, and the wheels follow last.
    EnemyWreck::dropWheelJoints(gameObject());
    breakApart(obstacle);
    EnemyWreck::dropWheel2D(backWheel2D.get());
    EnemyWreck::dropWheel2D(frontWheel2D.get());
}

}  // namespace game
