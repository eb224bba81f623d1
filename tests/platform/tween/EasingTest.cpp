/*
 * Checks the easing curves as functions of a time from 0 to 1: their end points, their range,
 * their steady rise and known values at chosen points. Several tests loop over Easing::all(), so a
 * curve added to that table is tested without being named here. Others cover lookup by name and
 * type, the fallback for an unknown name, the punch curve, and loading the enums by name through
 * the reflection registry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"

using namespace sc;

namespace {

// A match counts anywhere in the name, not just at its start: "Back" is found in "easeInOutBack".
// Case matters.
bool isOneOf(std::string_view name, std::initializer_list<std::string_view> prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](std::string_view p) { return name.find(p) != std::string_view::npos; });
}

TEST(EasingTest, EveryNamedCurveStartsAtZeroAndEndsAtOne) {
    // The loop cannot notice a curve that is missing from the table, so the count is fixed here
    // and has to change along with the table.
    ASSERT_EQ(Easing::all().size(), 32u);
    for (const Easing::Named& n : Easing::all()) {
        SCOPED_TRACE(std::string(n.name));
        EXPECT_NEAR(n.curve(0), 0.0f, 1e-6f);
        EXPECT_NEAR(n.curve(1), 1.0f, 1e-6f);
    }
}

TEST(EasingTest, NamesTypesAndLookupAgree) {
    for (const Easing::Named& n : Easing::all()) {
        SCOPED_TRACE(std::string(n.name));
        // This compares the functions themselves, so name and type must lead to the very same
        // curve and not just to one with similar values.
        EXPECT_EQ(Easing::find(n.name), n.curve);
        EXPECT_EQ(Easing::of(n.type), n.curve);
        EXPECT_EQ(Easing::nameOf(n.type), n.name);
    }
    EXPECT_EQ(Easing::find("easeOutBack"), Easing::of(EaseType::easeOutBack));
    EXPECT_NE(Easing::find("easeInOutBounce"), nullptr);
}

TEST(EasingTest, UnknownNameFindsNothing) {
    EXPECT_EQ(Easing::find("easeOutWobble"), nullptr);
    EXPECT_EQ(Easing::find(""), nullptr);
    EXPECT_EQ(Easing::find("EaseOutBack"), nullptr);  // names are case-sensitive
}

TEST(EasingTest, UnknownNameInParamsLogsAndFallsBackToLinear) {
    std::vector<std::string> errors;
    log::setCapture([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    const Ease ease("easeOutWobble");
    // The capture refers to the local errors vector, so it is taken out again before the checks,
    // where a failed ASSERT could leave the test early and let later log lines reach a vector that
    // is gone.
    log::setCapture(nullptr);
    EXPECT_EQ(ease.curve, Easing::of(EaseType::linear));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("easeOutWobble"), std::string::npos);
}

TEST(EasingTest, CurvesWithoutOvershootRiseSteadilyWithinZeroToOne) {
    for (const Easing::Named& n : Easing::all()) {
        // Back, Elastic and spring curves leave the range 0 to 1, and Bounce curves fall back on
        // their way, so the checks below do not hold for them.
        if (isOneOf(n.name, {"Back", "Elastic", "Bounce", "spring"})) continue;
        SCOPED_TRACE(std::string(n.name));
        float previous = 0;
        for (int i = 0; i <= 200; ++i) {
            const float v = n.curve(i / 200.0f);
            EXPECT_GE(v, 0.0f);
            EXPECT_LE(v, 1.0f);
            // The small allowance keeps float rounding on nearly flat stretches from counting as a
            // fall.
            EXPECT_GE(v, previous - 1e-6f);
            previous = v;
        }
    }
}

TEST(EasingTest, BounceStaysWithinZeroToOne) {
    for (const char* name : {"easeInBounce", "easeOutBounce", "easeInOutBounce"}) {
        SCOPED_TRACE(name);
        for (int i = 0; i <= 200; ++i) {
            const float v = Easing::find(name)(i / 200.0f);
            EXPECT_GE(v, -1e-6f);
            EXPECT_LE(v, 1.0f + 1e-6f);
        }
    }
}

// Lowest and highest value of a curve over a fine sampling of 0..1.
std::pair<float, float> range(EaseFunction f) {
    // Starting from 0 and 1 means the result is never narrower than that: a curve that stays
    // inside gives exactly {0, 1}, and only an overshoot moves a bound.
    float lo = 0, hi = 1;
    for (int i = 0; i <= 1000; ++i) {
        lo = std::min(lo, f(i / 1000.0f));
        hi = std::max(hi, f(i / 1000.0f));
    }
    return {lo, hi};
}

TEST(EasingTest, BackElasticAndSpringOvershoot) {
    EXPECT_LT(range(Easing::of(EaseType::easeInBack)).first, -0.05f);
    EXPECT_GT(range(Easing::of(EaseType::easeOutBack)).second, 1.05f);
    // An in-out curve has to overshoot at both ends, below 0 early on and above 1 near the end, so
    // both bounds are checked.
    auto inOut = range(Easing::of(EaseType::easeInOutBack));
    EXPECT_LT(inOut.first, -0.05f);
    EXPECT_GT(inOut.second, 1.05f);
    EXPECT_GT(range(Easing::of(EaseType::easeOutElastic)).second, 1.1f);
    EXPECT_LT(range(Easing::of(EaseType::easeInElastic)).first, -0.1f);
    EXPECT_GT(range(Easing::of(EaseType::spring)).second, 1.05f);
}

struct Known {
    const char* name;
    float t;
    float value;
};

// Values at chosen points, so an in curve cannot pass for an out curve.
TEST(EasingTest, CurvesHaveTheirKnownValues) {
    // The values follow from one another. An out curve mirrors its in curve: easeInQuad at 0.5 is
    // 0.25, so easeOutQuad is 1 - 0.25 = 0.75. The first half of an in-out curve is the in curve
    // at double time and half height: easeInOutCubic at 0.25 is 0.125 / 2 = 0.0625.
    const Known cases[] = {
        {"linear", 0.3f, 0.3f},
        {"easeInQuad", 0.5f, 0.25f},
        {"easeOutQuad", 0.5f, 0.75f},
        {"easeInOutQuad", 0.25f, 0.125f},
        {"easeInOutQuad", 0.75f, 0.875f},
        {"easeInCubic", 0.5f, 0.125f},
        {"easeOutCubic", 0.5f, 0.875f},
        {"easeInOutCubic", 0.25f, 0.0625f},
        {"easeInQuart", 0.5f, 0.0625f},
        {"easeOutQuart", 0.5f, 0.9375f},
        {"easeInQuint", 0.5f, 0.03125f},
        {"easeOutQuint", 0.5f, 0.96875f},
        {"easeInSine", 0.5f, 0.29289322f},
        {"easeOutSine", 0.5f, 0.70710678f},
        {"easeInOutSine", 0.5f, 0.5f},
        {"easeInExpo", 0.5f, 0.03125f},
        {"easeOutExpo", 0.5f, 0.96875f},
        {"easeInOutExpo", 0.25f, 0.015625f},
        {"easeInCirc", 0.5f, 0.1339746f},
        {"easeOutCirc", 0.5f, 0.8660254f},
        {"easeInBack", 0.5f, -0.0876975f},
        {"easeOutBack", 0.5f, 1.0876975f},
        {"easeOutBounce", 0.5f, 0.765625f},
        {"easeInBounce", 0.5f, 0.234375f},
        {"easeInOutBounce", 0.25f, 0.1171875f},
        {"easeOutElastic", 0.5f, 1.015625f},
        {"easeInElastic", 0.5f, -0.015625f},
    };
    for (const Known& k : cases) {
        SCOPED_TRACE(std::string(k.name) + " at " + std::to_string(k.t));
        // The result of find is called unchecked, so each name in the table must be one it knows.
        EXPECT_NEAR(Easing::find(k.name)(k.t), k.value, 1e-5f);
    }
}

TEST(EasingTest, PunchStartsAndEndsAtRestAndSwingsBothWays) {
    // punch returns to 0 and does not end at 1, so it cannot be one of Easing::all(), whose curves
    // must all end at 1. It is reached directly instead.
    EXPECT_EQ(Easing::punch(0), 0.0f);
    EXPECT_EQ(Easing::punch(1), 0.0f);
    auto [lo, hi] = range(&Easing::punch);
    EXPECT_GT(hi, 0.5f);   // the first swing goes the way of the amount
    EXPECT_LT(lo, -0.1f);  // then back past rest
    EXPECT_LE(hi, 1.0f);
    EXPECT_GT(Easing::punch(0.05f), 0.0f);
    EXPECT_NEAR(Easing::punch(0.99f), 0.0f, 2e-3f);
}

TEST(EasingTest, EnumsLoadByNameOnceRegistered) {
    registerTweenTypes();
    // The second call must change nothing: values registered twice would make the count below
    // larger than Easing::all().
    registerTweenTypes();
    const EnumInfo* ease = Registry::findEnum(typeid(EaseType));
    ASSERT_NE(ease, nullptr);
    EXPECT_EQ(ease->values.size(), Easing::all().size());
    EXPECT_EQ(ease->valueOf("easeOutBack"), static_cast<int>(EaseType::easeOutBack));
    EXPECT_EQ(ease->valueOf("spring"), static_cast<int>(EaseType::spring));
    const EnumInfo* loop = Registry::findEnum(typeid(LoopType));
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->valueOf("pingPong"), static_cast<int>(LoopType::pingPong));
    EXPECT_EQ(loop->valueOf("none"), static_cast<int>(LoopType::none));
}

}  // namespace
