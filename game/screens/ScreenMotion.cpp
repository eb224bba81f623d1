/*
 * Wraps "from" tweens, which begin at a given value and end where the object stood at the call, so
 * its resting state must be right beforehand. popIn sets the scale itself and placeAndPopIn the
 * position as well, while slideInFromX returns to the place it finds.
 */
#include "game/screens/ScreenMotion.h"

#include "platform/core/SceneObject.h"
#include "platform/tween/Tween.h"

namespace game {

void ScreenMotion::slideInFromX(sc::SceneObject* object, float worldX, float delay, float time) {
    if (!object) return;
    sc::Tween::MoveFrom(*object, sc::AxisValues::x(worldX),
                        {.time = time, .delay = delay, .ease = sc::EaseType::easeOutBack});
}

void ScreenMotion::popIn(sc::SceneObject* object, float delay, float time) {
    if (!object) return;
    object->transform().setLocalScale(sc::Vec3(1, 1, 1));
    sc::Tween::ScaleFrom(*object, {0, 0}, {.time = time, .delay = delay, .ease = sc::EaseType::spring});
}

void ScreenMotion::placeAndPopIn(sc::SceneObject* object, const sc::Vec3& localPosition, float delay,
                                 float time) {
    if (!object) return;
    object->transform().setLocalPosition(localPosition);
    popIn(object, delay, time);
}

}  // namespace game
