#include <gtest/gtest.h>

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

}  // namespace
