// Where tweens put objects: to, from and by; delays; local and world space; loops.
#include "TweenFixture.h"

using namespace sc;
using sc::test::expectNear;

namespace {

using TweenMotionTest = sc::test::TweenFixture;

TEST_F(TweenMotionTest, MoveToPassesHalfwayAndEndsExactlyOnTarget) {
    SceneObject& o = make(Vec3(1, 2, 3));
    Tween::MoveTo(o, Vec3(5, -2, 7), {.time = 1});
    // No ease is named and the sweep is even: halfway is (1+5)/2 = 3, (2-2)/2 = 0 and (3+7)/2 = 5.
    run(0.5f);
    expectNear(o.transform().position(), Vec3(3, 0, 5), 1e-6f);
    run(0.75f);  // past the end
    EXPECT_EQ(o.transform().position(), Vec3(5, -2, 7));
    EXPECT_EQ(Tween::Count(o), 0);
}

TEST_F(TweenMotionTest, EasingShapesTheSweep) {
    SceneObject& o = make();
    // An even sweep would stand at 2 after half the time, so the expected 1 tells the named ease
    // apart from the default.
    Tween::MoveTo(o, Vec3(4, 0, 0), {.time = 1, .ease = "easeInQuad"});
    run(0.5f);
    EXPECT_NEAR(o.transform().position().x, 1.0f, 1e-5f);  // 4 * 0.5²
}

TEST_F(TweenMotionTest, DelayHoldsTheStartAndTheStartIsTakenWhenTheSweepBegins) {
    SceneObject& o = make(Vec3(0, 0, 0));
    Tween::MoveTo(o, Vec3(4, 0, 0), {.time = 1, .delay = 0.5f});
    run(0.25f);
    o.transform().setPosition(Vec3(2, 0, 0));  // moved by game code during the delay
    // The delay ends exactly with this frame, at 0.5 s. The sweep has used no time yet, so the
    // object must still be where the game code put it.
    run(0.25f);
    EXPECT_EQ(o.transform().position(), Vec3(2, 0, 0));
    run(0.5f);
    EXPECT_NEAR(o.transform().position().x, 3.0f, 1e-6f);  // halfway from 2 to 4
    run(0.5f);
    EXPECT_EQ(o.transform().position(), Vec3(4, 0, 0));
}

TEST_F(TweenMotionTest, TimeCountsFromTheFrameAfterTheCall) {
    // Makes its tween from inside a frame, where the time of that frame could be counted by
    // mistake.
    struct Starter : Component {
        void Update() override {
            if (!done) Tween::MoveTo(gameObject(), Vec3(4, 0, 0), {.time = 1});
            done = true;
        }
        // Without this flag each Update would make a new MoveTo on the same axes, which would keep
        // taking over from the one before.
        bool done = false;
    };
    SceneObject& o = make();
    o.AddComponent<Starter>();
    run(0.25f);  // the tween is made in this frame's Update
    // Had the creating frame counted, x would already be 4 * 0.25 = 1 here; that value is due one
    // frame later.
    EXPECT_EQ(o.transform().position().x, 0.0f);
    run(0.25f);
    EXPECT_NEAR(o.transform().position().x, 1.0f, 1e-6f);
}

TEST_F(TweenMotionTest, MoveFromOneAxisJumpsThereAtOnceEvenWithADelay) {
    SceneObject& o = make(Vec3(3, 4, 5));
    // The given value is the start and the present position is the end. Only y is named, so x and
    // z keep 3 and 5 throughout.
    Tween::MoveFrom(o, AxisValues::y(1000), {.time = 0.5f, .delay = 0.5f, .ease = "spring"});
    EXPECT_EQ(o.transform().position(), Vec3(3, 1000, 5));  // before any frame
    run(0.5f);
    EXPECT_EQ(o.transform().position(), Vec3(3, 1000, 5));  // held through the delay
    run(0.5f);
    EXPECT_EQ(o.transform().position(), Vec3(3, 4, 5));
}

TEST_F(TweenMotionTest, ScaleFromTwoValuesLeavesZUntouched) {
    SceneObject& o = make();
    o.transform().setLocalScale(Vec3(1, 2, 3));
    // Two values name x and y only. Both are set to 0 at once, before any frame, and the scale
    // they had, 1 and 2, becomes the end of the sweep.
    Tween::ScaleFrom(o, {0, 0}, {.time = 1});
    EXPECT_EQ(o.transform().localScale(), Vec3(0, 0, 3));
    run(0.5f);
    expectNear(o.transform().localScale(), Vec3(0.5f, 1, 3), 1e-6f);
    run(0.5f);
    EXPECT_EQ(o.transform().localScale(), Vec3(1, 2, 3));
}

TEST_F(TweenMotionTest, ScaleToAndByWorkOnTheNamedAxes) {
    SceneObject& a = make();
    SceneObject& b = make();
    a.transform().setLocalScale(Vec3(1, 1, 5));
    b.transform().setLocalScale(Vec3(2, 3, 4));
    Tween::ScaleTo(a, Vec2(1.1f, 1.1f), {.time = 0.5f, .isLocal = true});
    // Scaling by a value multiplies, where moving by one adds: 2 * 2 = 4, 3 * 0.5 = 1.5 and 4 * 1
    // = 4.
    Tween::ScaleBy(b, Vec3(2, 0.5f, 1), {.time = 0.5f});
    run(0.5f);
    EXPECT_EQ(a.transform().localScale(), Vec3(1.1f, 1.1f, 5));
    EXPECT_EQ(b.transform().localScale(), Vec3(4, 1.5f, 4));
}

TEST_F(TweenMotionTest, MoveByAddsToWhereTheObjectIs) {
    SceneObject& o = make(Vec3(1, 1, 1));
    Tween::MoveBy(o, AxisValues::x(5), {.time = 10});
    // Half of the 10 s adds half of the 5: 1 + 2.5 = 3.5 on x, with the unnamed axes staying at 1.
    run(5);
    expectNear(o.transform().position(), Vec3(3.5f, 1, 1));
    run(5);
    EXPECT_EQ(o.transform().position(), Vec3(6, 1, 1));
}

// One case for each space: the same target (1, 2, 0) is read as local or as world, and both
// resulting positions are given.
struct SpaceCase {
    bool isLocal;
    Vec3 local;  // expected at the end
    Vec3 world;
};

class TweenSpaceTest : public sc::test::TweenFixture, public ::testing::WithParamInterface<SpaceCase> {};

// The parent moves while the tween runs: a local tween ends at the local target, a world tween
// at the world target, wherever the parent went.
TEST_P(TweenSpaceTest, LocalOrWorldTargetUnderAMovingParent) {
    const SpaceCase c = GetParam();
    SceneObject& parent = make(Vec3(10, 0, 0));
    SceneObject& child = make(Vec3(0, 0, 0), &parent);
    Tween::MoveTo(child, Vec3(1, 2, 0), {.time = 1, .isLocal = c.isLocal});
    run(0.5f);
    // The parent jumps halfway through the sweep, so a target converted only once, when the tween
    // was made, would end 10 units off in the world case.
    parent.transform().setPosition(Vec3(20, 0, 0));
    run(0.5f);
    expectNear(child.transform().localPosition(), c.local);
    expectNear(child.transform().position(), c.world);
}

// The parent ends at x = 20. The local target 1 then lies at 20 + 1 = 21 in the world, and the
// world target 1 is 1 - 20 = -19 under the parent. The lambda gives the cases readable names in
// the test output.
INSTANTIATE_TEST_SUITE_P(Spaces, TweenSpaceTest,
                         ::testing::Values(SpaceCase{true, Vec3(1, 2, 0), Vec3(21, 2, 0)},
                                           SpaceCase{false, Vec3(-19, 2, 0), Vec3(1, 2, 0)}),
                         [](const auto& info) { return info.param.isLocal ? "Local" : "World"; });

TEST_F(TweenMotionTest, WorldRotationUnderATurnedParent) {
    SceneObject& parent = make();
    parent.transform().setLocalEulerAngles(Vec3(0, 0, 90));
    SceneObject& world = make(Vec3(0), &parent);
    SceneObject& local = make(Vec3(0), &parent);
    // Under a parent turned by 90 degrees, a world angle of 45 needs a local one of 45 - 90 = -45,
    // which reads back as 315. A local 45 gives 45 + 90 = 135 in the world.
    Tween::RotateTo(world, AxisValues::z(45), {.time = 1});
    Tween::RotateTo(local, AxisValues::z(45), {.time = 1, .isLocal = true});
    run(1);
    EXPECT_NEAR(world.transform().eulerAngles().z, 45, 1e-3f);
    EXPECT_NEAR(world.transform().localEulerAngles().z, 315, 1e-3f);
    EXPECT_NEAR(local.transform().localEulerAngles().z, 45, 1e-3f);
    EXPECT_NEAR(local.transform().eulerAngles().z, 135, 1e-3f);
}

TEST_F(TweenMotionTest, RotateToTurnsTheShortWayAndRotateByTurnsTheFullAmount) {
    SceneObject& shortWay = make();
    SceneObject& spin = make();
    shortWay.transform().setLocalEulerAngles(Vec3(0, 350, 0));
    Tween::RotateTo(shortWay, AxisValues::y(10), {.time = 1, .isLocal = true});
    // From 350 to 10 the short way is 20 degrees, so half of it passes 0. RotateBy must not
    // shorten 360 to nothing: it stands at 180 halfway and reads 0 again after the full turn.
    Tween::RotateBy(spin, AxisValues::y(360), {.time = 1, .isLocal = true});
    run(0.5f);
    EXPECT_NEAR(shortWay.transform().localEulerAngles().y, 0, 1e-3f);  // through 0, not 180
    EXPECT_NEAR(spin.transform().localEulerAngles().y, 180, 1e-3f);
    run(0.5f);
    EXPECT_NEAR(shortWay.transform().localEulerAngles().y, 10, 1e-3f);
    EXPECT_NEAR(spin.transform().localEulerAngles().y, 0, 1e-3f);
}

TEST_F(TweenMotionTest, RotateFromSetsTheAngleAtOnceAndTurnsBack) {
    SceneObject& o = make();
    o.transform().setLocalEulerAngles(Vec3(10, 0, 0));
    Tween::RotateFrom(o, AxisValues::z(90), {.time = 1, .delay = 1, .isLocal = true});
    expectNear(o.transform().localEulerAngles(), Vec3(10, 0, 90), 1e-3f);
    // 1 s of this is the delay, which leaves half of the sweep from 90 back to 0, so z is 45. The
    // unnamed x angle keeps its 10.
    run(1.5f);
    expectNear(o.transform().localEulerAngles(), Vec3(10, 0, 45), 1e-3f);
    run(0.5f);
    expectNear(o.transform().localEulerAngles(), Vec3(10, 0, 0), 1e-3f);
}

TEST_F(TweenMotionTest, PingPongGoesThereAndBackForEver) {
    SceneObject& o = make();
    // The time covers one way only, so there and back takes 2 s.
    Tween::MoveTo(o, Vec3(4, 0, 0), {.time = 1, .loop = LoopType::pingPong});
    run(1);
    EXPECT_EQ(o.transform().position().x, 4.0f);
    run(0.5f);
    EXPECT_NEAR(o.transform().position().x, 2.0f, 1e-6f);
    run(0.5f);
    EXPECT_EQ(o.transform().position().x, 0.0f);  // back at the start after two periods
    // At 2.25 s the third sweep is a quarter done and moves outwards again: 4 * 0.25 = 1.
    run(0.25f);
    EXPECT_NEAR(o.transform().position().x, 1.0f, 1e-6f);
    EXPECT_EQ(Tween::Count(o), 1);
}

TEST_F(TweenMotionTest, LoopRestartsFromTheStartValue) {
    SceneObject& o = make();
    Tween::ScaleFrom(o, {0.5f, 0.5f}, {.time = 1, .loop = LoopType::loop});
    // The sweep goes from the given 0.5 back to the original 1, so three quarters of it is 0.5 +
    // 0.5 * 0.75 = 0.875. A quarter, after the restart below, is 0.5 + 0.5 * 0.25 = 0.625.
    run(0.75f);
    EXPECT_NEAR(o.transform().localScale().x, 0.875f, 1e-6f);
    run(0.5f);  // 1.25 s: a quarter into the second sweep
    EXPECT_NEAR(o.transform().localScale().x, 0.625f, 1e-6f);
    EXPECT_EQ(o.transform().localScale().z, 1.0f);
    EXPECT_EQ(Tween::Count(o), 1);
}

TEST_F(TweenMotionTest, LoopWaitsOutItsDelayOnlyOnce) {
    SceneObject& o = make();
    Tween::MoveTo(o, Vec3(4, 0, 0), {.time = 1, .delay = 1, .loop = LoopType::loop});
    run(1.5f);
    EXPECT_NEAR(o.transform().position().x, 2.0f, 1e-6f);
    // If the delay came back with each loop, the object would still be waiting at this moment, 2.5
    // s after the call, and not stand at 2.
    run(1.0f);  // 1.5 s into the sweeps: halfway through the second
    EXPECT_NEAR(o.transform().position().x, 2.0f, 1e-6f);
}

TEST_F(TweenMotionTest, TweensOnDifferentPropertiesAndAxesRunTogether) {
    SceneObject& o = make();
    Tween::MoveTo(o, AxisValues::x(4), {.time = 1});
    // Same property as the line above but another axis, so it must not replace the x tween; the
    // count of 4 depends on that.
    Tween::MoveTo(o, AxisValues::y(8), {.time = 2});
    Tween::ScaleTo(o, Vec3(3, 3, 3), {.time = 1});
    Tween::RotateTo(o, AxisValues::z(90), {.time = 1});
    EXPECT_EQ(Tween::Count(o), 4);
    run(1);
    // After 1 s x has arrived at 4, while y is halfway through its 2 s, at 8 * 0.5 = 4.
    EXPECT_EQ(o.transform().position(), Vec3(4, 4, 0));
    EXPECT_EQ(o.transform().localScale(), Vec3(3, 3, 3));
    EXPECT_NEAR(o.transform().eulerAngles().z, 90, 1e-3f);
    run(1);
    EXPECT_EQ(o.transform().position(), Vec3(4, 8, 0));
}

TEST_F(TweenMotionTest, NewerTweenOnTheSameAxisTakesOverWithoutTheOlderCompleting) {
    SceneObject& o = make();
    int olderDone = 0;
    int newerDone = 0;
    Tween::MoveTo(o, AxisValues::x(10), {.time = 2, .onCompleteCallback = [&] { ++olderDone; }});
    // Half of the older tween's 2 s puts x at 5, which is where the newer one starts.
    run(1);
    Tween::MoveTo(o, AxisValues::x(0), {.time = 1, .onCompleteCallback = [&] { ++newerDone; }});
    EXPECT_EQ(Tween::Count(o), 1);
    run(0.5f);
    EXPECT_NEAR(o.transform().position().x, 2.5f, 1e-5f);  // from 5 back towards 0
    // This runs past the moment the older tween would have ended, so olderDone would show a late
    // completion.
    run(2);
    EXPECT_EQ(o.transform().position().x, 0.0f);
    EXPECT_EQ(olderDone, 0);
    EXPECT_EQ(newerDone, 1);
}

TEST_F(TweenMotionTest, ValueToHandsTheSweptValueToItsCallback) {
    SceneObject& owner = make();
    std::vector<float> seen;
    Tween::ValueTo(owner, 10, 20, [&](float v) { seen.push_back(v); }, {.time = 1});
    // Four frames of 0.25 s hand over 12.5, 15, 17.5 and 20. The start value 10 is not reported,
    // which the size of 4 checks, and the last value is exactly the end.
    run(1);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_NEAR(seen[1], 15.0f, 1e-5f);
    EXPECT_EQ(seen.back(), 20.0f);
}

}  // namespace
