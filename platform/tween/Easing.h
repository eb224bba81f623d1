#pragma once
// Easing curves: stateless functions from progress t in 0..1 to eased progress, found by name.
// Every named curve gives exactly 0 at t = 0 and 1 at t = 1; back, elastic and spring overshoot
// in between.
#include <span>
#include <string>
#include <string_view>

namespace sc {

using EaseFunction = float (*)(float);

// The named curves, for component fields that scene files set by name ("easeOutBack").
enum class EaseType {
    linear,
    spring,
    easeInQuad,
    easeOutQuad,
    easeInOutQuad,
    easeInCubic,
    easeOutCubic,
    easeInOutCubic,
    easeInQuart,
    easeOutQuart,
    easeInOutQuart,
    easeInQuint,
    easeOutQuint,
    easeInOutQuint,
    easeInSine,
    easeOutSine,
    easeInOutSine,
    easeInExpo,
    easeOutExpo,
    easeInOutExpo,
    easeInCirc,
    easeOutCirc,
    easeInOutCirc,
    easeInBack,
    easeOutBack,
    easeInOutBack,
    easeInElastic,
    easeOutElastic,
    easeInOutElastic,
    easeInBounce,
    easeOutBounce,
    easeInOutBounce
};

class Easing {
  public:
    struct Named {
        std::string_view name;
        EaseType type;
        EaseFunction curve;
    };

    // Every named curve, in EaseType order.
    static std::span<const Named> all();
    // nullptr for a name that is not in the table.
    static EaseFunction find(std::string_view name);
    static EaseFunction of(EaseType type);
    static std::string_view nameOf(EaseType type);

    // The shake of a punch: starts and ends at 0, swings about 0 with a decaying amplitude of
    // at most 1. Not in the table, since it does not end at 1.
    static float punch(float t);
};

// The curve a tween uses, given by type or by name. An unknown name logs an error and falls
// back to linear, so a typo in a scene file shows up in the log instead of a crash.
struct Ease {
    EaseFunction curve;

    Ease(EaseType type) : curve(Easing::of(type)) {}
    Ease(EaseFunction function) : curve(function ? function : Easing::of(EaseType::linear)) {}
    Ease(std::string_view name);
    Ease(const char* name) : Ease(std::string_view(name)) {}
    Ease(const std::string& name) : Ease(std::string_view(name)) {}
};

}  // namespace sc
