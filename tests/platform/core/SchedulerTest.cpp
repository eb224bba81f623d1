/*
 * Drives delayed calls and coroutines through whole frames and checks when, how often and in what
 * order they run. Each test makes a Timed component, schedules work on it and advances the runtime
 * with chosen frame lengths; the work appends to `steps`, often with the frame number, and the
 * test compares that list. Cancelling, destruction, deactivation and stopped game time are covered
 * as well.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"

using namespace sc;
using sc::test::Recorder;

namespace {

// Adds its own `steps` list to Recorder. The inherited hooks still write to the shared log, so
// hook entries never mix with the scheduled work checked here.
class Timed : public Recorder {
  public:
    std::vector<std::string> steps;
    // Only the operations listed here can be invoked. `neverRegistered` is left out on purpose,
    // and the last name is longer than usual string implementations store inline, so it exercises
    // names with a heap buffer.
    static void Reflect(TypeBuilder<Timed>& t) {
        t.op("ping", &Timed::ping)
            .op("sequence", &Timed::sequence)
            .op("a", &Timed::a)
            .op("b", &Timed::b)
            .op("aCallWithANameTooLongForTheStringItself", &Timed::longName);
    }
    void ping() { steps.push_back("ping@" + std::to_string(Time::frameCount())); }
    void a() { steps.push_back("a"); }
    void b() { steps.push_back("b"); }
    void longName() { steps.push_back("long"); }
    // Records the start, the frame in which the wait ended and the frame after it, so a test can
    // see each resumption separately.
    Routine sequence(float wait) {
        steps.push_back("begin");
        co_await Wait(wait);
        steps.push_back("waited@" + std::to_string(Time::frameCount()));
        co_await NextFrame();
        steps.push_back("next@" + std::to_string(Time::frameCount()));
    }
    Routine realTime() {
        co_await WaitRealtime(0.1f);
        steps.push_back("real");
    }
    void neverRegistered() { steps.push_back("unregistered"); }
    // Stops all routines while it is itself running. It still reaches the co_await, suspends there
    // and is not resumed, so "after" is never written.
    Routine stopsItself() {
        steps.push_back("before");
        StopAllCoroutines();
        co_await NextFrame();
        steps.push_back("after");
    }
};

struct SchedulerTest : ::testing::Test {
    void SetUp() override { registerComponent<Timed>("Timed"); }
    Runtime runtime;
    Timed* make() { return runtime.createObject("T")->AddComponent<Timed>(); }
};

TEST_F(SchedulerTest, CallsNamedByMemberPointerGoThroughTheRegisteredOperation) {
    Timed* t = make();
    // Both calls are due after 0.05 s and the loop below runs 0.1 s, so the cancelled `b` would
    // have had time to appear.
    t->Invoke(&Timed::a, 0.05f);
    t->Invoke(&Timed::b, 0.05f);
    EXPECT_TRUE(t->IsInvoking("a")) << "the pointer is the operation registered as \"a\"";
    EXPECT_TRUE(t->IsInvoking(&Timed::b));
    t->CancelInvoke(&Timed::b);
    EXPECT_FALSE(t->IsInvoking(&Timed::b));
    EXPECT_TRUE(t->IsInvoking(&Timed::a)) << "cancelling one call keeps the others";
    for (int i = 0; i < 4; ++i)
        runtime.frame(0.025f);
    EXPECT_EQ(t->steps, std::vector<std::string>{"a"});

    // A member function its class never registered is an error line, never a silent no-op.
    std::vector<std::string> errors;
    // Collects error lines only, so that other log output cannot disturb the count below.
    log::setCapture([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    t->Invoke(&Timed::neverRegistered, 0);
    EXPECT_FALSE(t->IsInvoking(&Timed::neverRegistered));
    t->CancelInvoke(&Timed::neverRegistered);
    log::setCapture(nullptr);
    runtime.frame(0.025f);
    EXPECT_EQ(t->steps, std::vector<std::string>{"a"});
    // One line each from Invoke, IsInvoking and CancelInvoke: asking about or cancelling an
    // unregistered function is reported too.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("Timed"), std::string::npos) << errors[0];
}

TEST_F(SchedulerTest, ScheduledCallRunsAfterItsDelayOnce) {
    Timed* t = make();
    t->Invoke("ping", 0.1f);
    EXPECT_TRUE(t->IsInvoking("ping"));
    for (int i = 0; i < 10; ++i)
        runtime.frame(0.025f);
    // 0.1 s is reached at the end of frame 4.
    EXPECT_EQ(t->steps, (std::vector<std::string>{"ping@4"}));
    EXPECT_FALSE(t->IsInvoking("ping"));
}

TEST_F(SchedulerTest, CallsDueInOnePassRunEarliestFirstThenInTheOrderTheyWereMade) {
    Timed* t = make();
    // All six fall due within one 0.05 s frame. By delay that gives b (0.01), then long and a
    // (0.02), then b, a, b (0.03), with equal delays in the order they were made.
    t->Invoke("b", 0.03f);
    t->Invoke("aCallWithANameTooLongForTheStringItself", 0.02f);
    t->Invoke("a", 0.03f);
    t->Invoke("b", 0.01f);
    t->Invoke("a", 0.02f);
    t->Invoke("b", 0.03f);
    runtime.frame(0.05f);
    EXPECT_EQ(t->steps, (std::vector<std::string>{"b", "long", "a", "b", "a", "b"}));
    // The same again in the next pass, from the buffers the first one left.
    t->steps.clear();
    t->Invoke("a", 0.01f);
    t->Invoke("b", 0.01f);
    // Made last but with no delay, so it runs first. It is still pending on the next line, since
    // even a zero delay waits for a pass.
    t->Invoke("aCallWithANameTooLongForTheStringItself", 0.0f);
    EXPECT_TRUE(t->IsInvoking("aCallWithANameTooLongForTheStringItself"));
    runtime.frame(0.05f);
    EXPECT_EQ(t->steps, (std::vector<std::string>{"long", "a", "b"}));
}

TEST_F(SchedulerTest, CancelByNameAndDeathOfTheTargetDropTheCall) {
    Timed* t = make();
    t->Invoke("ping", 0.05f);
    t->CancelInvoke("ping");
    runtime.frame(0.1f);
    EXPECT_TRUE(t->steps.empty());

    t->Invoke("ping", 0.05f);
    // The target dies with a call outstanding; the scheduler must drop the entry and not keep it
    // for a component that is gone.
    runtime.Destroy(&t->gameObject());
    runtime.frame(0.1f);
    EXPECT_EQ(runtime.scheduler().pendingCalls(), 0u);
}

TEST_F(SchedulerTest, TimeScaleZeroHoldsCallsAndWaitsButNotRealTime) {
    Timed* t = make();
    t->Invoke("ping", 0.05f);
    t->StartCoroutine(t->realTime());
    // Ten frames of 0.05 s pass with game time standing still. The real-time wait of 0.1 s ends,
    // the delayed call does not, and the frame count keeps rising, hence "ping@11" once time runs
    // again.
    runtime.clock().timeScale = 0;
    for (int i = 0; i < 10; ++i)
        runtime.frame(0.05f);
    EXPECT_EQ(t->steps, (std::vector<std::string>{"real"}));
    runtime.clock().timeScale = 1;
    runtime.frame(0.05f);
    EXPECT_EQ(t->steps.back(), "ping@11");
}

TEST_F(SchedulerTest, AHoldOnGameTimeFreezesItWhateverTheTimeScaleSays) {
    Timed* t = make();
    t->Invoke("ping", 0.05f);
    t->StartCoroutine(t->realTime());
    // Unlike a zero time scale, the hold survives the game setting the scale back to 1. Ten frames
    // pass under it (1 + 1 + 8), so the call runs in the eleventh, the first with moving time.
    runtime.clock().gameTimeHolds = 1;
    runtime.frame(0.05f);
    runtime.clock().timeScale = 0;  // the game pauses and resumes under the hold
    runtime.frame(0.05f);
    runtime.clock().timeScale = 1;
    for (int i = 0; i < 8; ++i)
        runtime.frame(0.05f);
    EXPECT_EQ(t->steps, (std::vector<std::string>{"real"}));
    EXPECT_EQ(runtime.clock().time, 0.0);
    EXPECT_EQ(runtime.clock().fixedTime, 0.0);
    EXPECT_EQ(runtime.clock().timeScale, 1.0f) << "the hold leaves the time scale alone";
    runtime.clock().gameTimeHolds = 0;
    runtime.frame(0.05f);
    EXPECT_EQ(t->steps.back(), "ping@11");
}

TEST_F(SchedulerTest, RoutineRunsToFirstWaitAtOnceThenResumesOnTime) {
    Timed* t = make();
    t->StartCoroutine(t->sequence(0.1f));
    // No frame has run yet: StartCoroutine itself carries the routine to its first co_await.
    EXPECT_EQ(t->steps, (std::vector<std::string>{"begin"}));
    for (int i = 0; i < 6; ++i)
        runtime.frame(0.025f);
    // Four frames of 0.025 s make up the 0.1 s wait, and NextFrame then resumes one frame later,
    // not in the same pass.
    EXPECT_EQ(t->steps, (std::vector<std::string>{"begin", "waited@4", "next@5"}));
}

TEST_F(SchedulerTest, OperationCalledByNameStartsTheRoutine) {
    Timed* t = make();
    const OpInfo* op = t->type().findOp("sequence");
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->arg, ArgKind::Float);
    // The operation is called through its type entry, without StartCoroutine, yet the routine must
    // start and go on. With a zero wait, one frame adds "waited"; "next" would need another.
    op->call(*t, OpArg{0.0f});
    EXPECT_EQ(t->steps.front(), "begin");
    runtime.frame(0.02f);
    EXPECT_EQ(t->steps.size(), 2u);
}

TEST_F(SchedulerTest, RoutinesDieWithTheirObjectOrWhenItIsSwitchedOff) {
    Timed* t = make();
    t->StartCoroutine(t->sequence(0.1f));
    // Switching off ends the routine for good; switching on again does not resume it, so only
    // "begin" remains although the wait would have ended long before.
    t->gameObject().SetActive(false);
    t->gameObject().SetActive(true);
    for (int i = 0; i < 10; ++i)
        runtime.frame(0.025f);
    EXPECT_EQ(t->steps, (std::vector<std::string>{"begin"}));

    Timed* u = make();
    u->StartCoroutine(u->sequence(0.1f));
    runtime.Destroy(&u->gameObject());
    runtime.frame(0.2f);
    EXPECT_EQ(runtime.scheduler().liveRoutines(), 0u);
}

TEST_F(SchedulerTest, RoutineThatStopsItselfEndsAtItsNextWait) {
    Timed* t = make();
    t->StartCoroutine(t->stopsItself());
    for (int i = 0; i < 3; ++i)
        runtime.frame(0.02f);
    EXPECT_EQ(t->steps, (std::vector<std::string>{"before"}));
    // The stopped routine must also be released, not just left suspended.
    EXPECT_EQ(runtime.scheduler().liveRoutines(), 0u);
}

}  // namespace
