/*
 * Checks the smoothed GetAxis and the immediate GetAxisRaw against events pushed into a harness
 * that advances 1/35 s per frame. The raw value jumps to the strongest source, while the smoothed
 * one moves towards it by one Step a frame, from which the expected numbers are computed. Pushed
 * events take effect in the next frame, so each test pushes, runs frames and then reads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "InputHarness.h"
#include "platform/input/Input.h"

using namespace sc;
using namespace sc::test;
using Type = InputEvent::Type;

namespace {

constexpr float Step = 3.0f / 35;  // units per frame at 3 units/s and 35 frames/s

TEST(AxisTest, HeldKeyRampsAtThreeUnitsPerSecondUpToOne) {
    InputHarness h;
    h.push(keyDown("w"));
    // Frame 11 gives 33/35, about 0.943. Frame 12 would give 36/35 and is cut to 1, and the last
    // two frames show that it stays there.
    for (int k = 1; k <= 14; ++k) {
        h.frame();
        EXPECT_NEAR(Input::GetAxis("Vertical"), std::min(1.0f, k * Step), 1e-5f) << "frame " << k;
        EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
    }
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST(AxisTest, ReleasedKeyFallsBackToZeroAtThreeUnitsPerSecond) {
    InputHarness h;
    h.push(keyDown("right"));
    // Twelve frames are the fewest that reach exactly 1, since 11 steps stop at 33/35.
    h.frames(12);
    ASSERT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    h.push(keyUp("right"));
    for (int k = 1; k <= 13; ++k) {
        h.frame();
        EXPECT_NEAR(Input::GetAxis("Horizontal"), std::max(0.0f, 1 - k * Step), 1e-5f) << "frame " << k;
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    }
}

TEST(AxisTest, ReversalSnapsToZeroBeforeRampingTheOtherWay) {
    InputHarness h;
    h.push(keyDown("d"));
    h.frames(5);
    ASSERT_NEAR(Input::GetAxis("Horizontal"), 5 * Step, 1e-5f);
    // Both events fall in one frame, so the raw value goes from 1 to -1 without a frame at zero
    // between them.
    h.push(keyUp("d")).push(keyDown("a"));
    h.frame();
    // Ramping down from 5 steps would leave 4 * Step, about 0.343. Dropping to zero first gives
    // -3/35, about -0.086, in the same frame.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -Step, 1e-5f);
    h.frame();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -2 * Step, 1e-5f);
}

TEST(AxisTest, SmoothingFollowsRealTimeWhileTheGameIsPaused) {
    InputHarness h;
    // A time scale of 0 stops game time, so the two steps expected below can only come from
    // unscaled frame time.
    h.runtime.clock().timeScale = 0;
    h.push(keyDown("up"));
    h.frames(2);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 2 * Step, 1e-5f);
}

struct SourceCase {
    const char* label;
    std::vector<InputEvent> events;
    const char* axis;
    float raw;
};

TEST(AxisTest, RawValueIsTheSourceFurthestFromZero) {
    // Sources are compared by magnitude and the winner keeps its sign: -0.9 beats 0.4. Opposite
    // keys cancel to 0 before that. Pushing lefty to 0.5 reads as -0.5 because the pad counts
    // downwards as positive and the axis counts upwards.
    const std::vector<SourceCase> cases = {
        {"arrow up", {keyDown("up")}, "Vertical", 1},
        {"upper-case key name", {keyDown("W")}, "Vertical", 1},
        {"s and down together", {keyDown("s"), keyDown("down")}, "Vertical", -1},
        {"w against s", {keyDown("w"), keyDown("s")}, "Vertical", 0},
        {"stick pushed down", {valued(Type::PadAxis, "lefty", 0.5f)}, "Vertical", -0.5f},
        {"stick inside the dead zone", {valued(Type::PadAxis, "leftx", 0.15f)}, "Horizontal", 0},
        {"d-pad left", {padDown("dpleft")}, "Horizontal", -1},
        {"scripted value", {valued(Type::AxisValue, "Horizontal", 0.7f)}, "Horizontal", 0.7f},
        {"key beats a smaller scripted value",
         {keyDown("d"), valued(Type::AxisValue, "Horizontal", -0.3f)},
         "Horizontal",
         1},
        {"stick beats a smaller scripted value",
         {valued(Type::PadAxis, "leftx", -0.9f), valued(Type::AxisValue, "Horizontal", 0.4f)},
         "Horizontal",
         -0.9f},
        {"other axis untouched", {keyDown("left")}, "Vertical", 0},
        {"unknown axis", {keyDown("w")}, "Sideways", 0},
    };
    for (const SourceCase& c : cases) {
        // A fresh harness for each case, since keys and scripted values left from one case would
        // count in the next.
        InputHarness h;
        for (const InputEvent& e : c.events)
            h.push(e);
        h.frame();
        EXPECT_FLOAT_EQ(Input::GetAxisRaw(c.axis), c.raw) << c.label;
    }
}

TEST(AxisTest, ScriptedValueHoldsUntilChanged) {
    InputHarness h;
    h.push(valued(Type::AxisValue, "Vertical", 1));
    // Twenty frames without another event show that a scripted value is not cleared at the end of
    // a frame.
    h.frames(20);
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
    h.push(valued(Type::AxisValue, "Vertical", 0));
    h.frame();
    EXPECT_NEAR(Input::GetAxis("Vertical"), 1 - Step, 1e-5f);
}

}  // namespace
