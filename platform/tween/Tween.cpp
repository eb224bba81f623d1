/*
 * Turns the static calls game code makes into requests to the Tweener of the object's runtime,
 * each made of a channel (what is written), a kind (to, from or by) and axis values. No state is
 * kept here: the Tweener holds the tweens and advances them each frame. Calls that start a tween
 * add the Tweener if there is none, while Stop and Count only look for one.
 */
#include "platform/tween/Tween.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/tween/Tweener.h"

namespace sc {

namespace {

using Channel = Tweener::Channel;
using Kind = Tweener::Kind;

void add(SceneObject& object, Channel channel, Kind kind, const AxisValues& values, TweenParams&& params) {
    Tweener::of(object.runtime()).add(object, channel, kind, values, std::move(params));
}

}  // namespace

void Tween::MoveTo(SceneObject& object, const AxisValues& target, TweenParams params) {
    add(object, Channel::Position, Kind::To, target, std::move(params));
}
// The object jumps to `start` during this call, delay or not, then sweeps back to where it stood:
// from x = 0 with a start of -1300 it is put at -1300 and ends at 0.
void Tween::MoveFrom(SceneObject& object, const AxisValues& start, TweenParams params) {
    add(object, Channel::Position, Kind::From, start, std::move(params));
}
void Tween::MoveBy(SceneObject& object, const AxisValues& amount, TweenParams params) {
    add(object, Channel::Position, Kind::By, amount, std::move(params));
}

void Tween::ScaleTo(SceneObject& object, const AxisValues& target, TweenParams params) {
    add(object, Channel::Scale, Kind::To, target, std::move(params));
}
void Tween::ScaleFrom(SceneObject& object, const AxisValues& start, TweenParams params) {
    add(object, Channel::Scale, Kind::From, start, std::move(params));
}
void Tween::ScaleBy(SceneObject& object, const AxisValues& factor, TweenParams params) {
    add(object, Channel::Scale, Kind::By, factor, std::move(params));
}

// A turn from 350 to 10 is swept as 350 to 370, so 20 degrees forward instead of 340 back.
void Tween::RotateTo(SceneObject& object, const AxisValues& degrees, TweenParams params) {
    add(object, Channel::Rotation, Kind::To, degrees, std::move(params));
}
void Tween::RotateFrom(SceneObject& object, const AxisValues& degrees, TweenParams params) {
    add(object, Channel::Rotation, Kind::From, degrees, std::move(params));
}
void Tween::RotateBy(SceneObject& object, const AxisValues& degrees, TweenParams params) {
    add(object, Channel::Rotation, Kind::By, degrees, std::move(params));
}

void Tween::PunchScale(SceneObject& object, const AxisValues& amount, float time) {
    PunchScale(object, amount, TweenParams{.time = time});
}
// The kind plays no part for a punch: the amount is added, not multiplied as in ScaleBy. Punch and
// Scale count as one property, so a punch ends a running scale tween on shared axes.
void Tween::PunchScale(SceneObject& object, const AxisValues& amount, TweenParams params) {
    add(object, Channel::Punch, Kind::By, amount, std::move(params));
}

void Tween::ValueTo(SceneObject& owner, float from, float to, std::function<void(float)> onValue,
                    TweenParams params) {
    Tweener::of(owner.runtime()).addValue(owner, from, to, std::move(onValue), std::move(params));
}

void Tween::Stop(SceneObject& object) {
    if (Tweener* tweener = object.runtime().subsystem<Tweener>()) tweener->stop(object);
}

// A tween is marked dead before its completion call, so that call no longer counts it.
int Tween::Count(const SceneObject& object) {
    const Tweener* tweener = object.runtime().subsystem<Tweener>();
    return tweener ? tweener->count(object) : 0;
}

// Ease names come from the Easing table, so a curve added there loads by name with no change here;
// LoopType names are listed by hand and need an entry for each new mode.
void registerTweenTypes() {
    std::vector<std::pair<std::string, int>> eases;
    for (const Easing::Named& n : Easing::all())
        eases.emplace_back(std::string(n.name), static_cast<int>(n.type));
    registerEnum<EaseType>("EaseType", std::move(eases));
    registerEnum<LoopType>("LoopType", {{"none", static_cast<int>(LoopType::none)},
                                        {"loop", static_cast<int>(LoopType::loop)},
                                        {"pingPong", static_cast<int>(LoopType::pingPong)}});
}

}  // namespace sc
