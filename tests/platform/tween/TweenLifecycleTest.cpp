// What happens around a tween: completion calls by name, stopping, destroyed objects, real
// time while paused, and punches.
#include "TweenFixture.h"
#include "platform/core/Log.h"

using namespace sc;
using sc::test::expectNear;

namespace {

// Records the completion calls it receives through the registry.
class Finisher : public Component {
  public:
    // The codes are kept in call order, so one comparison of the whole vector checks both the
    // argument and how often the call came.
    std::vector<int> arrivals;
    int plainCalls = 0;

    // These strings are the names the tests pass as onComplete. An operation left out here can't
    // be called by name, which the "vanish" test below relies on.
    static void Reflect(TypeBuilder<Finisher>& t) {
        t.op("arrived", &Finisher::arrived).op("done", &Finisher::done);
    }
    void arrived(int code) { arrivals.push_back(code); }
    void done() { ++plainCalls; }
};

struct TweenLifecycleTest : sc::test::TweenFixture {
    // gtest runs this before each test body, so the component type is registered before any test
    // adds a Finisher or names its operations.
    void SetUp() override { registerComponent<Finisher>("Finisher"); }
};

TEST_F(TweenLifecycleTest, CompletionCallByNameRunsOnceAtTheEndWithItsArgument) {
    SceneObject& moved = make();
    SceneObject& listener = make();
    auto* finisher = listener.AddComponent<Finisher>();
    Tween::MoveTo(moved, Vec3(1, 0, 0),
                  {.time = 1, .onComplete = "arrived", .onCompleteTarget = finisher, .onCompleteArg = 5});
    // Three frames of 0.25 s bring the sweep to three quarters, the last step at which nothing may
    // have been called yet.
    run(0.75f);
    EXPECT_TRUE(finisher->arrivals.empty());
    run(0.25f);
    EXPECT_EQ(finisher->arrivals, std::vector<int>{5});
    EXPECT_EQ(moved.transform().position().x, 1.0f);  // the final value is set before the call
    // Four more frames after the end would show a second call if the finished tween were still
    // held.
    run(1);
    EXPECT_EQ(finisher->arrivals, std::vector<int>{5});
}

TEST_F(TweenLifecycleTest, CompletionByMemberPointerCallsTheRegisteredOperation) {
    SceneObject& moved = make();
    auto* finisher = make().AddComponent<Finisher>();
    // The operation is given as a member pointer instead of a name. Reflect registers the same
    // function as "arrived", and the argument 7 has to reach it just as it does by name.
    Tween::MoveTo(
        moved, Vec3(2, 0, 0),
        {.time = 0.5f, .onComplete = &Finisher::arrived, .onCompleteTarget = finisher, .onCompleteArg = 7});
    // done takes no parameter, so no onCompleteArg is given. This tween moves a fresh object, so
    // neither tween can replace the other and both end in the same 0.5 s.
    Tween::MoveTo(make(), Vec3(1, 0, 0),
                  {.time = 0.5f, .onComplete = &Finisher::done, .onCompleteTarget = finisher});
    run(0.5f);
    EXPECT_EQ(finisher->arrivals, std::vector<int>{7});
    EXPECT_EQ(finisher->plainCalls, 1);
}

TEST_F(TweenLifecycleTest, CompletionWithoutATargetGoesToTheTweenedObject) {
    SceneObject& o = make();
    auto* finisher = o.AddComponent<Finisher>();
    bool callback = false;
    // With no onCompleteTarget, "done" is looked up on the scaled object itself, where the
    // Finisher sits. The name and the callback are both set, and one completion has to run both.
    Tween::ScaleTo(o, Vec3(2),
                   {.time = 0.5f, .onComplete = "done", .onCompleteCallback = [&] { callback = true; }});
    run(0.5f);
    EXPECT_EQ(finisher->plainCalls, 1);
    EXPECT_TRUE(callback);
}

TEST_F(TweenLifecycleTest, CompletionMayStartTheNextTweenOnTheSameObject) {
    SceneObject& o = make();
    // The inner MoveTo is made while the completion of the outer one is being handled, on the same
    // object and the same axis. The new tween must survive the removal of the finished one, hence
    // the count of 1 below.
    Tween::MoveTo(o, AxisValues::y(-7), {.time = 0.5f, .onCompleteCallback = [&] {
                                             Tween::MoveTo(o, AxisValues::y(0), {.time = 0.5f});
                                         }});
    run(0.5f);
    EXPECT_EQ(o.transform().position().y, -7.0f);
    EXPECT_EQ(Tween::Count(o), 1);
    // One frame is half of the second 0.5 s sweep, so y is halfway from -7 to 0, at -3.5. The
    // frame that started this tween gave it no time of its own.
    run(0.25f);
    EXPECT_NEAR(o.transform().position().y, -3.5f, 1e-6f);
    run(0.25f);
    EXPECT_EQ(o.transform().position().y, 0.0f);
}

TEST_F(TweenLifecycleTest, MissingOperationIsLoggedNotFatal) {
    SceneObject& o = make();
    auto* finisher = o.AddComponent<Finisher>();
    std::vector<std::string> errors;
    // The lambda holds a reference to the local errors vector, so the capture has to be taken off
    // again before the test returns.
    log::setCapture([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    Tween::MoveTo(o, Vec3(1), {.time = 0.25f, .onComplete = "vanish", .onCompleteTarget = finisher});
    run(0.25f);
    log::setCapture(nullptr);
    // ASSERT stops the test here when nothing was logged; errors[0] on an empty vector would be
    // undefined behaviour.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("vanish"), std::string::npos);
}

TEST_F(TweenLifecycleTest, LoopingTweenNeverCompletes) {
    SceneObject& o = make();
    auto* finisher = o.AddComponent<Finisher>();
    Tween::MoveBy(o, AxisValues::x(5), {.time = 0.5f, .loop = LoopType::pingPong, .onComplete = "done"});
    // 5 s hold ten sweeps of 0.5 s, so the tween reaches an end ten times without calling "done".
    run(5);
    EXPECT_EQ(finisher->plainCalls, 0);
}

TEST_F(TweenLifecycleTest, StopEndsEveryTweenOfTheObjectWhereItStandsWithoutCompletion) {
    SceneObject& o = make();
    SceneObject& other = make();
    auto* finisher = o.AddComponent<Finisher>();
    Tween::MoveTo(o, Vec3(4, 0, 0), {.time = 1, .onComplete = "done"});
    // This one is still waiting out its 2 s delay when Stop comes at 0.5 s, so Stop is checked on
    // a waiting tween as well as on a running one.
    Tween::ScaleTo(o, Vec3(3), {.time = 1, .delay = 2, .onComplete = "done"});
    Tween::MoveTo(other, Vec3(4, 0, 0), {.time = 1});
    run(0.5f);
    Tween::Stop(o);
    EXPECT_EQ(Tween::Count(o), 0);
    // The clock goes to 3.5 s, past the 3 s at which the delayed scale tween would have ended, so
    // a tween that outlived Stop would show in the scale or in plainCalls.
    run(3);
    // Half of the 1 s sweep from 0 to 4 had passed at the stop, so x stays at 2 and neither jumps
    // to the target nor returns.
    EXPECT_NEAR(o.transform().position().x, 2.0f, 1e-6f);
    EXPECT_EQ(o.transform().localScale(), Vec3(1));
    EXPECT_EQ(finisher->plainCalls, 0);
    EXPECT_EQ(other.transform().position().x, 4.0f);
}

TEST_F(TweenLifecycleTest, DestroyedObjectsTweenIsDroppedSilently) {
    SceneObject& doomed = make();
    SceneObject& listener = make();
    auto* finisher = listener.AddComponent<Finisher>();
    Tween::MoveTo(doomed, Vec3(4, 0, 0), {.time = 1, .onComplete = "done", .onCompleteTarget = finisher});
    // The callback counts on the listener, which outlives the doomed object, so a stray call shows
    // up as a count. At the moment of destruction this tween is still in its delay while the move
    // is already under way.
    Tween::ValueTo(doomed, 0, 1, [&](float) { finisher->done(); }, {.time = 1, .delay = 0.5f});
    run(0.25f);
    runtime.Destroy(&doomed);
    run(2);
    EXPECT_EQ(finisher->plainCalls, 0);
    // held() counts the tweens of the whole runtime, so it still works when there is no object
    // left to ask about.
    EXPECT_EQ(held(), 0u);
}

TEST_F(TweenLifecycleTest, GoneCompletionTargetIsSkipped) {
    SceneObject& o = make();
    SceneObject& listener = make();
    auto* finisher = listener.AddComponent<Finisher>();
    Tween::MoveTo(o, Vec3(4, 0, 0), {.time = 1, .onComplete = "done", .onCompleteTarget = finisher});
    // Only the object to be called goes away. The move belongs to another object and must still
    // reach its end and be removed.
    runtime.Destroy(&listener);
    run(1);
    EXPECT_EQ(o.transform().position().x, 4.0f);
    EXPECT_EQ(Tween::Count(o), 0);
}

TEST_F(TweenLifecycleTest, RealTimeTweenRunsWhileTimeScaleIsZeroAndANormalOneHolds) {
    SceneObject& paused = make();
    SceneObject& real = make();
    // run() still hands full steps to runtime.frame; the zero scale is what keeps game time from
    // advancing.
    runtime.clock().timeScale = 0;
    Tween::MoveTo(paused, Vec3(4, 0, 0), {.time = 1});
    Tween::MoveTo(real, Vec3(4, 0, 0), {.time = 1, .ignoreTimeScale = true});
    run(0.5f);
    EXPECT_NEAR(real.transform().position().x, 2.0f, 1e-6f);
    run(0.5f);
    EXPECT_EQ(real.transform().position().x, 4.0f);
    EXPECT_EQ(paused.transform().position().x, 0.0f);
    EXPECT_EQ(Tween::Count(paused), 1);
    // The paused tween used up none of its time, so it needs its whole 1 s from here.
    runtime.clock().timeScale = 1;
    run(1);
    EXPECT_EQ(paused.transform().position().x, 4.0f);
}

TEST_F(TweenLifecycleTest, GameTimeTweenFollowsTheTimeScale) {
    SceneObject& o = make();
    runtime.clock().timeScale = 0.5f;
    Tween::MoveTo(o, Vec3(4, 0, 0), {.time = 1});
    // 1 s of frames at half speed is 0.5 s of game time, half of the sweep: 4 * 0.5 = 2.
    run(1);
    EXPECT_NEAR(o.transform().position().x, 2.0f, 1e-6f);
}

TEST_F(TweenLifecycleTest, PunchSquashesXAndYAndReturnsToTheOriginalScale) {
    SceneObject& o = make();
    o.transform().setLocalScale(Vec3(2, 2, 2));
    Tween::PunchScale(o, Vec2(-0.2f, -0.2f), 0.5f);
    runtime.frame(0.05f);
    const Vec3 squashed = o.transform().localScale();
    EXPECT_LT(squashed.x, 1.95f);
    EXPECT_LT(squashed.y, 1.95f);
    EXPECT_EQ(squashed.z, 2.0f);
    // Together with the first frame this makes 0.55 s, just past the 0.5 s punch. The comparison
    // after it is exact, so the scale has to come back without any rounding left over.
    run(0.5f, 0.05f);
    EXPECT_EQ(o.transform().localScale(), Vec3(2, 2, 2));
    EXPECT_EQ(Tween::Count(o), 0);
}

TEST_F(TweenLifecycleTest, PunchOnRealTimePlaysWhilePausedAndAgainMidPunchStillReturns) {
    SceneObject& o = make();
    runtime.clock().timeScale = 0;
    const TweenParams punch{.time = 0.5f, .ignoreTimeScale = true};
    Tween::PunchScale(o, Vec2(-0.2f, -0.2f), punch);
    runtime.frame(0.05f);  // near the deepest point of the first swing
    EXPECT_LT(o.transform().localScale().x, 0.95f);
    // A second punch that took the squashed scale as its resting scale would end below 1. It also
    // has to replace the first one, since two would write the same axes.
    Tween::PunchScale(o, Vec2(-0.2f, -0.2f), punch);  // pressed again while squashed
    EXPECT_EQ(Tween::Count(o), 1);
    run(0.5f, 0.05f);
    EXPECT_EQ(o.transform().localScale(), Vec3(1, 1, 1));
}

TEST_F(TweenLifecycleTest, TweensOfASwitchedOffObjectKeepRunning) {
    SceneObject& o = make();
    Tween::MoveTo(o, Vec3(4, 0, 0), {.time = 1});
    // The object is switched off before the first frame, so the whole sweep runs while it is
    // inactive.
    o.SetActive(false);
    run(1);
    EXPECT_EQ(o.transform().position().x, 4.0f);
}

}  // namespace
