#pragma once
// Tweens for game code: move, scale and rotate an object to, from or by a value over a time,
// punch its scale, or sweep a float; with delay, easing curve, loop mode, local or world space,
// real time, and a completion call by operation name.
//
//   Tween::ScaleFrom(*title, {0, 0}, {.time = 0.5f, .delay = 0.5f, .ease = "spring"});
//   Tween::MoveFrom(*popUp, AxisValues::x(-1300), {.time = 0.4f, .ease = EaseType::easeOutBack});
//   Tween::MoveTo(*cam, menuPos, {.time = 2, .onComplete = "startAnim", .onCompleteTarget = this});
//
// Tweens of one object run together; a tween that begins on a property (position, rotation or
// scale) takes over the axes it shares with an older tween of that property, which then ends
// without its completion call. Tweens keep running while their object is switched off, and are
// dropped without a call when it is destroyed.
#include <functional>

#include "platform/tween/AxisValues.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenParams.h"

namespace sc {

class SceneObject;

class Tween {
  public:
    // Positions follow params.isLocal (local position or world position).
    static void MoveTo(SceneObject& object, const AxisValues& target, TweenParams params = {});
    static void MoveFrom(SceneObject& object, const AxisValues& start, TweenParams params = {});
    static void MoveBy(SceneObject& object, const AxisValues& amount, TweenParams params = {});

    // Always the local scale. ScaleBy multiplies: (2, 2) doubles x and y.
    static void ScaleTo(SceneObject& object, const AxisValues& target, TweenParams params = {});
    static void ScaleFrom(SceneObject& object, const AxisValues& start, TweenParams params = {});
    static void ScaleBy(SceneObject& object, const AxisValues& factor, TweenParams params = {});

    // Euler angles in degrees. To and From turn each axis the short way; By turns by exactly
    // the amount (360 is a full spin).
    static void RotateTo(SceneObject& object, const AxisValues& degrees, TweenParams params = {});
    static void RotateFrom(SceneObject& object, const AxisValues& degrees, TweenParams params = {});
    static void RotateBy(SceneObject& object, const AxisValues& degrees, TweenParams params = {});

    // Shakes the scale by `amount` (added to the scale at the peak of the first swing, then
    // dying away) and returns it to the scale it had. Ignores params.ease and params.loop.
    static void PunchScale(SceneObject& object, const AxisValues& amount, float time);
    static void PunchScale(SceneObject& object, const AxisValues& amount, TweenParams params);

    // Hands a float sweeping from `from` to `to` to `onValue` every frame; tied to `owner`.
    static void ValueTo(SceneObject& owner, float from, float to, std::function<void(float)> onValue,
                        TweenParams params = {});

    // Ends every tween of the object where it stands, without completion calls.
    static void Stop(SceneObject& object);
    // Tweens of the object that are waiting out their delay or running.
    static int Count(const SceneObject& object);
};

// Registers the enums EaseType and LoopType so component fields of those types load from
// scene files by name. Idempotent.
void registerTweenTypes();

}  // namespace sc
