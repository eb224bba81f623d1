/*
 * Adds to GunEnemy a class-wide record of the turret that woke last and the registered Fire2
 * operation; there is no firing loop of its own here.
 */
#include "game/enemies/staticEnemy1Controller.h"
#include "game/ClassInstance.h"
#include "platform/core/Runtime.h"

namespace game {

staticEnemy1Controller* staticEnemy1Controller::Instance() {
    return recordedOrFound(instance_, InstanceSearch::ActiveOnly);
}

void staticEnemy1Controller::resetClassState() {
    instance_.reset();
}

void staticEnemy1Controller::Reflect(sc::TypeBuilder<staticEnemy1Controller>& t) {
    reflectShared(t, false, false);
    t.op("Fire2", &staticEnemy1Controller::Fire2);
}

void staticEnemy1Controller::Awake() {
    instance_ = this;
}

}  // namespace game
