#pragma once
// A runtime with no content and helpers that move time by hand in exact binary steps.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweener.h"

namespace sc::test {

struct TweenFixture : ::testing::Test {
    Runtime runtime;

    SceneObject& make(const Vec3& position = Vec3(0), SceneObject* parent = nullptr) {
        SceneObject* o = runtime.createObject("Tweened", parent);
        o->transform().setLocalPosition(position);
        return *o;
    }
    // Frames of `step` seconds (0.25 s adds up exactly in binary) until `seconds` have passed.
    void run(float seconds, float step = 0.25f) {
        const int frames = static_cast<int>(std::lround(seconds / step));
        for (int i = 0; i < frames; ++i)
            runtime.frame(step);
    }
    std::size_t held() const {
        const Tweener* t = runtime.subsystem<Tweener>();
        return t ? t->size() : 0;
    }
};

inline void expectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace sc::test
