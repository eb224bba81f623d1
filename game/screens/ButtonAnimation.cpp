/*
 * Plays a scale punch on the button when the pointer goes down and records whether it is held.
 * Releasing clears only the held state, so a punch already started is not cut short by a quick
 * tap.
 */
#include "game/screens/ButtonAnimation.h"

#include "platform/tween/Tween.h"

namespace game {

void ButtonAnimation::Reflect(sc::TypeBuilder<ButtonAnimation>& t) {
    t.field("effectType", &ButtonAnimation::effectType)
        .field("Direction", &ButtonAnimation::Direction)
        .field("_pressed", &ButtonAnimation::_pressed)
        .field("mb_btnDown", &ButtonAnimation::mb_btnDown)
        .field("valueX", &ButtonAnimation::valueX)
        .field("valueY", &ButtonAnimation::valueY)
        .field("timeValue", &ButtonAnimation::timeValue);
}

void ButtonAnimation::OnPointerDown(const sc::PointerEvent&) {
    _pressed = true;
    sc::Tween::PunchScale(gameObject(), {valueX, valueY}, {.time = timeValue, .ignoreTimeScale = true});
}

void ButtonAnimation::OnPointerUp(const sc::PointerEvent&) {
    _pressed = false;
}

}  // namespace game
