/*
 * Drives its object from a stored position, adding to x on each physics step and working y out
 * from the clock.
 */
#include "game/level/movingShip.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace game {

void movingShip::Reflect(sc::TypeBuilder<movingShip>& t) {
    using C = movingShip;
    t.field("horizontalSpeed", &C::horizontalSpeed)
        .field("verticalSpeed", &C::verticalSpeed)
        .field("amplitude", &C::amplitude)
        .field("tempPosition", &C::tempPosition)
        .field("tempRotation", &C::tempRotation)
        .field("posY", &C::posY);
}

void movingShip::Awake() {
    tempPosition = transform().position();
    tempRotation = transform().eulerAngles();
}

void movingShip::FixedUpdate() {
    tempPosition.x += horizontalSpeed;
    const double phase = sc::Time::realtimeSinceStartup() * verticalSpeed;
    // Computed afresh, not accumulated, so the height cannot drift: with posY 5 and amplitude 2 it
    // stays between 3 and 7.
    tempPosition.y = static_cast<float>(std::sin(phase)) * amplitude + posY;
    // Overwrites the whole position, so a move made by other code is lost at the next step.
    transform().setPosition(tempPosition);
}

}  // namespace game
