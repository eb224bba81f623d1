/*
 * Gives the garage scene a truck that can fire its weapons without any driving logic. Awake
 * records the instance, Start looks up the rigid body, and Fire passes this truck's fire points,
 * aim points and templates to WeaponVolley along with the level controller.
 */
#include "game/gameplay/TruckcontrollerInGarage.h"

#include "game/ClassInstance.h"
#include "game/gameplay/TruckDriveFields.h"
#include "game/gameplay/WeaponVolley.h"
#include "game/gameplay/gamePlayHandler.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace game {

TruckcontrollerInGarage* TruckcontrollerInGarage::Instance() {
    return recordedOrFound(instance_, InstanceSearch::ActiveOnly);
}

// The instance reference and the subscriber list are static, so they outlive the truck object and
// have to be emptied separately.
void TruckcontrollerInGarage::resetClassState() {
    instance_.reset();
    destroyPlasma.clear();
}

void TruckcontrollerInGarage::Reflect(sc::TypeBuilder<TruckcontrollerInGarage>& t) {
    using T = TruckcontrollerInGarage;
    reflectTruckDriveFields(t);
    t.field("projectile", &T::projectile)
        .field("muzzle", &T::muzzle)
        .op("Fire", &T::Fire)
        .op("destroyPlasmaBeam", &T::destroyPlasmaBeam);
}

void TruckcontrollerInGarage::Awake() {
    // If several garage trucks wake, the last one is kept.
    instance_ = this;
}

void TruckcontrollerInGarage::Start() {
    // Replaces whatever reference the reflected field had loaded.
    rb = GetComponent<sc::Rigidbody2D>();
}

void TruckcontrollerInGarage::Fire() {
    // Kind, target and templates come from the level controller; the menu scene has none until
    // a level has been played, and then it fires nothing.
    const gamePlayHandler* level = gamePlayHandler::Instance();
    if (!level) {
        sc::log::info("TruckcontrollerInGarage Fire: no level controller");
        return;
    }
    WeaponVolley::fire(*level, m_FireTransform, FireTransformDirectionObjs, projectile, muzzle, true);
}

void TruckcontrollerInGarage::destroyPlasmaBeam() {
    destroyPlasma.raise();
}

}  // namespace game
