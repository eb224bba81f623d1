#pragma once
// The driving and firing fields the level truck and the garage's truck share, reflected under the
// same names so one truck template's values load into either.
#include "platform/core/Reflection.h"
#include "platform/physics2d/Limits2D.h"

namespace game {

template <class T>
void reflectTruckDriveFields(sc::TypeBuilder<T>& t) {
    t.field("rb", &T::rb)
        .field("bkcol", &T::bkcol)
        .field("frcol", &T::frcol)
        .field("forwardMul", &T::forwardMul)
        .field("TiltingMul", &T::TiltingMul)
        .field("m_FireTransform", &T::m_FireTransform)
        .field("FireTransformDirectionObjs", &T::FireTransformDirectionObjs)
        .field("Health", &T::Health)
        .field("maxHealth", &T::maxHealth)
        .field("backWheel2D", &T::backWheel2D)
        .field("frontWheel2D", &T::frontWheel2D)
        .field("wheels", &T::wheels)
        .field("m_TankMask", &T::m_TankMask)
        .field("carMoveValue", &T::carMoveValue)
        .field("carTiltValue", &T::carTiltValue)
        .field("spaceShipTarget", &T::spaceShipTarget)
        .field("topSpeed", &T::topSpeed)
        .field("force", &T::force)
        .within(-sc::Limits2D::kMaxForce, sc::Limits2D::kMaxForce)
        .field("bulletHitMask", &T::bulletHitMask)
        .field("camZChange", &T::camZChange);
}

}  // namespace game
