/*
 * Turns an easing name or an EaseType into a function from progress, 0 to 1, to eased progress.
 * The shapes are computed in double, and three templates wrap a shape into its in, out and in-out
 * form, each a plain function that fits the one table. Lookups by name search that table, while
 * lookups by type index it directly.
 */
#include "platform/tween/Easing.h"

#include <array>
#include <cmath>
#include <numbers>

#include "platform/core/Log.h"

namespace sc {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kBack = 1.70158;  // overshoot of the back curves: about 10 % past the end

// The "in" shape of each family; the out and in-out curves below are built from it.
double inQuad(double t) {
    return t * t;
}
double inCubic(double t) {
    return t * t * t;
}
double inQuart(double t) {
    return t * t * t * t;
}
double inQuint(double t) {
    return t * t * t * t * t;
}
double inSine(double t) {
    return 1 - std::cos(t * kPi / 2);
}
// The power alone gives about 0.001 at 0, so a tween would start with a small jump without the
// special case. At 1 it is exactly 1.
double inExpo(double t) {
    return t == 0 ? 0 : std::pow(2.0, 10 * t - 10);
}
// Needs t within 0 to 1: beyond 1 the root is taken of a negative number and the result is NaN.
double inCirc(double t) {
    return 1 - std::sqrt(1 - t * t);
}
// Dips below 0 before it rises, to about -0.088 at t = 0.5. Mirrored by easeOut, that dip becomes
// the overshoot past 1.
double inBack(double t) {
    return (kBack + 1) * t * t * t - kBack * t * t;
}
double inElastic(double t) {
    if (t == 0 || t == 1) return t;
    return -std::pow(2.0, 10 * t - 10) * std::sin((10 * t - 10.75) * (2 * kPi / 3));
}
// Four pieces of the same parabola, each shifted so that neighbours meet at 1. For t = 0.5 the
// second piece applies: t becomes about -0.045, and the result is 0.0156 + 0.75, about 0.766.
double outBounce(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}
// Mirrored to fit the templates; easeOut mirrors it again and so gives outBounce back.
double inBounce(double t) {
    return 1 - outBounce(1 - t);
}

template <double (*In)(double)>
float easeIn(float t) {
    return static_cast<float>(In(t));
}
// The in curve turned around both axes: inQuad at t = 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
template <double (*In)(double)>
float easeOut(float t) {
    return static_cast<float>(1 - In(1 - static_cast<double>(t)));
}
// The in curve over the first half, the out curve over the second.
template <double (*In)(double)>
float easeInOut(float t) {
    const double d = t;
    // Each half runs the shape at double speed and half height. With inQuad, 0.25 gives 0.125 and
    // 0.75 gives 0.875.
    return static_cast<float>(d < 0.5 ? In(2 * d) / 2 : 1 - In(2 - 2 * d) / 2);
}

float linear(float t) {
    return t;
}

// Swings past the end a few times and settles, like a damped spring released at 0.
float spring(float t) {
    const double d = t;
    // The second factor fades the swing to 0 at the end, so the curve lands on 1. Past t = 1 it
    // would be NaN.
    const double wave = std::sin(d * kPi * (0.2 + 2.5 * d * d * d)) * std::pow(1 - d, 2.2);
    return static_cast<float>((wave + d) * (1 + 1.2 * (1 - d)));
}

// The in-out back and elastic curves use their own, larger constants for the joined halves.
float easeInOutBack(float t) {
    constexpr double c = kBack * 1.525;
    const double d = 2.0 * t;
    // Both halves give 0.5 at the middle, where d = 1 falls to the second one.
    if (d < 1) return static_cast<float>(d * d * ((c + 1) * d - c) / 2);
    const double e = d - 2;
    return static_cast<float>((e * e * ((c + 1) * e + c) + 2) / 2);
}
float easeInOutElastic(float t) {
    if (t == 0 || t == 1) return t;
    const double d = t;
    const double wave = std::sin((20 * d - 11.125) * (2 * kPi / 4.5));
    if (d < 0.5) return static_cast<float>(-std::pow(2.0, 20 * d - 10) * wave / 2);
    return static_cast<float>(std::pow(2.0, -20 * d + 10) * wave / 2 + 1);
}

using N = Easing::Named;
using E = EaseType;
// Rows must stand in the order of EaseType, as lookups by type use the position alone.
constexpr std::array<N, 32> kCurves{{
    {"linear", E::linear, &linear},
    {"spring", E::spring, &spring},
    {"easeInQuad", E::easeInQuad, &easeIn<inQuad>},
    {"easeOutQuad", E::easeOutQuad, &easeOut<inQuad>},
    {"easeInOutQuad", E::easeInOutQuad, &easeInOut<inQuad>},
    {"easeInCubic", E::easeInCubic, &easeIn<inCubic>},
    {"easeOutCubic", E::easeOutCubic, &easeOut<inCubic>},
    {"easeInOutCubic", E::easeInOutCubic, &easeInOut<inCubic>},
    {"easeInQuart", E::easeInQuart, &easeIn<inQuart>},
    {"easeOutQuart", E::easeOutQuart, &easeOut<inQuart>},
    {"easeInOutQuart", E::easeInOutQuart, &easeInOut<inQuart>},
    {"easeInQuint", E::easeInQuint, &easeIn<inQuint>},
    {"easeOutQuint", E::easeOutQuint, &easeOut<inQuint>},
    {"easeInOutQuint", E::easeInOutQuint, &easeInOut<inQuint>},
    {"easeInSine", E::easeInSine, &easeIn<inSine>},
    {"easeOutSine", E::easeOutSine, &easeOut<inSine>},
    {"easeInOutSine", E::easeInOutSine, &easeInOut<inSine>},
    {"easeInExpo", E::easeInExpo, &easeIn<inExpo>},
    {"easeOutExpo", E::easeOutExpo, &easeOut<inExpo>},
    {"easeInOutExpo", E::easeInOutExpo, &easeInOut<inExpo>},
    {"easeInCirc", E::easeInCirc, &easeIn<inCirc>},
    {"easeOutCirc", E::easeOutCirc, &easeOut<inCirc>},
    {"easeInOutCirc", E::easeInOutCirc, &easeInOut<inCirc>},
    {"easeInBack", E::easeInBack, &easeIn<inBack>},
    {"easeOutBack", E::easeOutBack, &easeOut<inBack>},
    {"easeInOutBack", E::easeInOutBack, &easeInOutBack},
    {"easeInElastic", E::easeInElastic, &easeIn<inElastic>},
    {"easeOutElastic", E::easeOutElastic, &easeOut<inElastic>},
    {"easeInOutElastic", E::easeInOutElastic, &easeInOutElastic},
    {"easeInBounce", E::easeInBounce, &easeIn<inBounce>},
    {"easeOutBounce", E::easeOutBounce, &easeOut<inBounce>},
    {"easeInOutBounce", E::easeInOutBounce, &easeInOut<inBounce>},
}};

// The table is indexed by EaseType; this keeps the two in step.
constexpr bool tableMatchesEnum() {
    // A row out of order stops the build. So does a missing one, since it leaves a last row of
    // type 0.
    for (std::size_t i = 0; i < kCurves.size(); ++i) {
        if (static_cast<std::size_t>(kCurves[i].type) != i) return false;
    }
    return kCurves.back().type == EaseType::easeInOutBounce;
}
static_assert(tableMatchesEnum());

}  // namespace

std::span<const Easing::Named> Easing::all() {
    return kCurves;
}

// Matches the exact spelling, including case; an unknown name gives nullptr, which the caller has
// to handle.
EaseFunction Easing::find(std::string_view name) {
    for (const Named& n : kCurves) {
        if (n.name == name) return n.curve;
    }
    return nullptr;
}

EaseFunction Easing::of(EaseType type) {
    // A value outside the table, such as one cast from a number, gives linear here and an empty
    // name in nameOf.
    const auto i = static_cast<std::size_t>(type);
    return i < kCurves.size() ? kCurves[i].curve : &linear;
}

std::string_view Easing::nameOf(EaseType type) {
    const auto i = static_cast<std::size_t>(type);
    return i < kCurves.size() ? kCurves[i].name : std::string_view{};
}

// Starts and ends at 0, so it is an offset to add and not a progress value. The first peak is near
// t = 0.075, a quarter of the period, at about 0.59.
float Easing::punch(float t) {
    if (t <= 0 || t >= 1) return 0;
    constexpr double period = 0.3;  // of the unit time: about three swings before it dies away
    const double d = t;
    return static_cast<float>(std::pow(2.0, -10 * d) * std::sin(d * 2 * kPi / period));
}

Ease::Ease(std::string_view name) : curve(Easing::find(name)) {
    // After this the curve is never null, so a misspelt name still moves the object, only evenly.
    if (!curve) {
        log::error("tween: unknown easing \"" + std::string(name) + "\"; using linear");
        curve = &linear;
    }
}

}  // namespace sc
