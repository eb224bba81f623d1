/*
 * Scales the turn by frame time: 90 degrees per second over 0.02 s turns 1.8 degrees.
 */
#include "game/screens/vRotateObject.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace game {

void vRotateObject::Update() {
    transform().Rotate(rotationSpeed * sc::Time::deltaTime());
}

}  // namespace game
