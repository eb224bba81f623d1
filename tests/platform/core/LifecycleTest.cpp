/*
 * Moves a Runtime by hand, one frame at a time, and compares the hooks that Recorder logged with
 * the expected order. The log is shared by all the tests, so it is cleared in SetUp and often
 * again once the objects are made, leaving only what the step under test adds. Labels are mostly
 * set after AddComponent, when Awake and OnEnable have already been logged under "?". The last
 * part leaves components aside and checks modules added while a pass is running.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

using namespace sc;
using sc::test::Recorder;

namespace {

// Runs ahead of plain Recorders, as lower order values go first. Its Reflect hides Recorder's and
// gives only the order; labels are set from code here.
class Early : public Recorder {
  public:
    static void Reflect(TypeBuilder<Early>& t) { t.order(-100); }
};

struct LifecycleTest : ::testing::Test {
    void SetUp() override {
        registerComponent<Recorder>("Recorder");
        registerComponent<Early>("Early");
        Recorder::log().clear();
    }
    // Made anew for each test, unlike the log.
    Runtime runtime;
};

TEST_F(LifecycleTest, FirstFrameRunsStartBeforeFixedUpdateAndUpdate) {
    SceneObject* o = runtime.createObject("A");
    o->AddComponent<Recorder>()->label = "a";
    // Awake and OnEnable ran inside AddComponent, with the default label.
    EXPECT_EQ(Recorder::log(), (std::vector<std::string>{"?.Awake", "?.OnEnable"}));
    Recorder::log().clear();

    runtime.frame(0.02f);
    EXPECT_EQ(Recorder::log(),
              (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, FixedStepsFollowAccumulatedScaledTime) {
    runtime.createObject("A")->AddComponent<Recorder>()->label = "a";
    Recorder::log().clear();
    int fixed = 0, updates = 0;
    // 35 frames of 1/35 s make one second. Each frame lasts about 0.0286 s, longer than one 0.02 s
    // step, so some frames hold one fixed step and others two.
    for (int i = 0; i < 35; ++i)
        runtime.frame(1.0f / 35);
    for (const auto& e : Recorder::log()) {
        fixed += e == "a.FixedUpdate";
        updates += e == "a.Update";
    }
    EXPECT_EQ(updates, 35);
    EXPECT_EQ(fixed, 50);  // one second of game time at 0.02 s per step

    Recorder::log().clear();
    // With the scale at 0 no game time builds up: fixed steps stop, while Update still runs each
    // frame with a deltaTime of 0.
    runtime.clock().timeScale = 0;
    for (int i = 0; i < 10; ++i)
        runtime.frame(1.0f / 35);
    EXPECT_TRUE(sc::test::entriesOf("a.FixedUpdate").empty());
    EXPECT_EQ(sc::test::entriesOf("a.Update").size(), 10u);
    EXPECT_FLOAT_EQ(runtime.clock().deltaTime, 0.0f);
}

// The plain component is created first and must still come second in each phase. A phase goes
// through all the components before the next one begins.
TEST_F(LifecycleTest, ExecutionOrderRunsEarlyClassFirstWhateverTheCreationOrder) {
    runtime.createObject("A")->AddComponent<Recorder>()->label = "plain";
    runtime.createObject("B")->AddComponent<Early>()->label = "early";
    Recorder::log().clear();
    runtime.frame(0.02f);
    EXPECT_EQ(Recorder::log(), (std::vector<std::string>{"early.Start", "plain.Start", "early.FixedUpdate",
                                                         "plain.FixedUpdate", "early.Update", "plain.Update",
                                                         "early.LateUpdate", "plain.LateUpdate"}));
}

class Late : public Recorder {
  public:
    static void Reflect(TypeBuilder<Late>& t) { t.order(100); }
};

// The start queue is put in order in place when it is short and by a library sort when it is
// long: both must give execution order first, then the order the components woke in.
TEST_F(LifecycleTest, StartsFollowExecutionOrderThenWakeOrderForShortAndLongQueues) {
    registerComponent<Late>("Late");
    // With 5 components, 0 and 3 are late, 1 and 4 plain and 2 early, so the starts must come as
    // 2, 1, 4, 0, 3.
    for (const int count : {5, 64, 65, 300}) {
        SCOPED_TRACE(count);
        // Woken late, plain, early, late, plain, early...: every kind is out of place.
        std::vector<std::string> early, plain, late;
        SceneObject* holder = runtime.createObject("Holder");
        for (int i = 0; i < count; ++i) {
            const std::string label = std::to_string(i);
            Recorder* r = nullptr;
            if (i % 3 == 0) {
                r = holder->AddComponent<Late>();
                late.push_back(label + ".Start");
            } else if (i % 3 == 1) {
                r = holder->AddComponent<Recorder>();
                plain.push_back(label + ".Start");
            } else {
                r = holder->AddComponent<Early>();
                early.push_back(label + ".Start");
            }
            r->label = label;
        }
        Recorder::log().clear();
        // The runtime is kept for all four counts, two frames each: eight frames add up to 0.008
        // s, still below one 0.02 s step.
        runtime.frame(0.001f);  // no fixed step
        std::vector<std::string> starts;
        for (const std::string& e : Recorder::log()) {
            if (e.ends_with(".Start")) starts.push_back(e);
        }
        std::vector<std::string> expected = early;
        expected.insert(expected.end(), plain.begin(), plain.end());
        expected.insert(expected.end(), late.begin(), late.end());
        EXPECT_EQ(starts, expected);
        // The holder goes at the end of the next frame, so the following count begins without
        // these components.
        runtime.Destroy(holder);
        runtime.frame(0.001f);
    }
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenSwitchedOn) {
    SceneObject* o = runtime.createObject("A");
    o->SetActive(false);
    // The object is off, so Awake waits, and the label is there before the first hook: the entries
    // read "a." and not "?.".
    o->AddComponent<Recorder>()->label = "a";
    runtime.frame(0.02f);
    EXPECT_TRUE(Recorder::log().empty());

    o->SetActive(true);
    EXPECT_EQ(Recorder::log(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    // Switching off and on again repeats OnDisable and OnEnable but not Awake, and Start still
    // comes once, in the first frame.
    o->SetActive(false);
    o->SetActive(true);
    runtime.frame(0.02f);
    EXPECT_EQ(Recorder::log(),
              (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start",
                                        "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    SceneObject* o = runtime.createObject("A");
    auto* r = o->AddComponent<Recorder>();
    r->label = "a";
    runtime.frame(0.02f);
    Recorder::log().clear();

    runtime.Destroy(o);
    EXPECT_TRUE(Recorder::log().empty()) << "hooks wait for the flush";
    EXPECT_EQ(runtime.Find("A"), nullptr) << "a destroyed object is no longer found";
    runtime.frame(0.02f);
    // No Update or FixedUpdate appears: an object marked for destruction gets no more frame hooks,
    // only the two closing ones at the flush.
    EXPECT_EQ(Recorder::log(), (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(runtime.rootCount(), 0u);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsGameTime) {
    SceneObject* o = runtime.createObject("A");
    // The Ref turns false once the object is gone, which the raw pointer could not show.
    Ref<SceneObject> ref(o);
    runtime.Destroy(o, 0.1f);
    runtime.frame(0.05f);
    EXPECT_TRUE(ref);
    runtime.clock().timeScale = 0;
    for (int i = 0; i < 20; ++i)
        runtime.frame(0.05f);
    EXPECT_TRUE(ref) << "a paused game does not count down";
    runtime.clock().timeScale = 1;
    // 0.05 s had counted before the pause and the paused second added nothing, so this frame
    // brings the total to 0.11 s, past the 0.1 s delay.
    runtime.frame(0.06f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Recorder {
        bool spawned = false;
        void Update() override {
            Recorder::Update();
            // Without this guard each Update would make another child, and the second frame would
            // log more than one.
            if (spawned) return;
            spawned = true;
            gameObject().runtime().createObject("child")->AddComponent<Recorder>()->label = "new";
        }
    };
    registerComponent<Spawner>("Spawner");
    runtime.createObject("S")->AddComponent<Spawner>()->label = "s";
    runtime.frame(0.02f);
    EXPECT_TRUE(sc::test::entriesOf("new.Update").empty());
    EXPECT_TRUE(sc::test::entriesOf("new.Start").empty());
    Recorder::log().clear();
    // The child woke inside AddComponent, during the first frame's Update, but its Start and frame
    // hooks all belong to this frame.
    runtime.frame(0.02f);
    EXPECT_EQ(sc::test::entriesOf("new."),
              (std::vector<std::string>{"new.Start", "new.FixedUpdate", "new.Update", "new.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoFrameHooks) {
    auto* r = runtime.createObject("A")->AddComponent<Recorder>();
    r->label = "a";
    r->setEnabled(false);
    Recorder::log().clear();
    runtime.frame(0.02f);
    EXPECT_TRUE(Recorder::log().empty());
    r->setEnabled(true);
    runtime.frame(0.02f);
    // OnEnable is logged by setEnabled itself. Start comes in the frame after it, having been held
    // back while the component was off.
    EXPECT_EQ(Recorder::log().front(), "a.OnEnable");
    EXPECT_EQ(Recorder::log()[1], "a.Start");
}

}  // namespace

namespace {

// A module that, in its first animate pass, adds another module (as a body waking inside a tween
// completion creates the 2D world).
struct Spawner : Subsystem {
    // Held by reference, so the test declares the vector before the runtime, and it is destroyed
    // after it.
    std::vector<std::string>& calls;
    explicit Spawner(std::vector<std::string>& c) : calls(c) {}
    void animate(Runtime& rt, float) override {
        calls.push_back("spawner");
        if (!added) {
            added = true;
            // Eight modules at once make the list of modules grow while the pass is still going
            // through it.
            for (int i = 0; i < 8; ++i)
                rt.addSubsystem<Spawned>(calls);
        }
    }
    struct Spawned : Subsystem {
        std::vector<std::string>& calls;
        explicit Spawned(std::vector<std::string>& c) : calls(c) {}
        void animate(Runtime&, float) override { calls.push_back("spawned"); }
    };
    bool added = false;
};

TEST(RuntimeModulesTest, ModuleAddedDuringAPassJoinsThatPass) {
    std::vector<std::string> calls;
    Runtime runtime;
    runtime.addSubsystem<Spawner>(calls);
    runtime.frame(0.02f);
    // One call from the spawner and one from each of the eight new modules, all within a single
    // frame.
    ASSERT_EQ(calls.size(), 9u);
    EXPECT_EQ(calls.front(), "spawner");
    EXPECT_EQ(calls.back(), "spawned");
}

}  // namespace
