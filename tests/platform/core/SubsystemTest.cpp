#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Runtime.h"

using namespace sc;

namespace {

struct Joiner : Subsystem {};

// Adds modules from inside its own hook, as a first tween started by a contact callback does.
struct Adder : Subsystem {
    void physicsStep(Runtime& runtime, float) override {
        if (added) return;
        added = true;
        for (int i = 0; i < 16; ++i)
            runtime.addSubsystem<Joiner>();
    }
    bool added = false;
};

struct Counter : Subsystem {
    void physicsStep(Runtime&, float) override { ++steps; }
    void animate(Runtime&, float) override { ++animates; }
    int steps = 0;
    int animates = 0;
};

TEST(SubsystemTest, ModuleAddedDuringAHookLeavesThePassIntact) {
    Runtime runtime;
    runtime.addSubsystem<Adder>();
    Counter& counter = runtime.addSubsystem<Counter>();
    runtime.frame(0.02f);  // one fixed step
    EXPECT_EQ(counter.steps, 1);
    EXPECT_EQ(counter.animates, 1);
    EXPECT_NE(runtime.subsystem<Joiner>(), nullptr);
}


struct Calls : Subsystem {
    explicit Calls(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void beginFrame(Runtime&) override { log_.push_back(name_ + ".beginFrame"); }
    void physicsStep(Runtime&, float) override { log_.push_back(name_ + ".physicsStep"); }
    std::vector<std::string>& log_;
    std::string name_;
};

// Adds a module from inside its own hook, as a component does that makes a module on first use.
struct Spawner : Calls {
    using Calls::Calls;
    void beginFrame(Runtime& runtime) override {
        Calls::beginFrame(runtime);
        if (spawned) return;
        spawned = true;
        for (int i = 0; i < 8; ++i)  // enough to move the module list in memory
            runtime.addSubsystem<Calls>(log_, "late" + std::to_string(i));
    }
    bool spawned = false;
};

TEST(SubsystemTest, ModuleAddedDuringAHookRunsFromThatMoment) {
    std::vector<std::string> log;
    Runtime runtime;
    runtime.addSubsystem<Spawner>(log, "spawner");
    runtime.frame(0.02f);
    ASSERT_EQ(log.size(), 18u);
    EXPECT_EQ(log[0], "spawner.beginFrame");
    EXPECT_EQ(log[1], "late0.beginFrame");
    EXPECT_EQ(log[8], "late7.beginFrame");
    EXPECT_EQ(log[9], "spawner.physicsStep");
    EXPECT_EQ(log[17], "late7.physicsStep");
}

}  // namespace
