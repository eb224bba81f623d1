/*
 * Writes the ship mover's speed and height through the type registry, so this code needs no header
 * of the mover's class.
 */
#include "game/enemies/ShipMotion.h"

#include "game/gameplay/Damageable.h"

namespace game {

sc::Component* ShipMotion::of(const sc::SceneObject& ship) {
    return findComponentNamed(ship, kTypeName);
}

float* ShipMotion::floatField(const sc::Component& motion, const char* name) {
    const sc::TypeInfo& type = motion.type();
    const sc::FieldInfo* field = type.findField(name);
    // An absent or non-float field gives null, and the setters then leave the component unchanged.
    if (!field || field->type->kind != sc::FieldKind::Float || !type.self) return nullptr;
    return static_cast<float*>(field->address(type.self(const_cast<sc::Component&>(motion))));
}

void ShipMotion::setHorizontalSpeed(sc::Component& motion, float unitsPerStep) {
    if (float* value = floatField(motion, "horizontalSpeed")) *value = unitsPerStep;
}

void ShipMotion::setPosY(sc::Component& motion, float y) {
    if (float* value = floatField(motion, "posY")) *value = y;
}

}  // namespace game
