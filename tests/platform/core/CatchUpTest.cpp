// A long stall (a suspended laptop, a debugger stop) must not turn into hundreds of fixed steps
// in one frame: game time catches up by at most the clock's maximum step.
#include <gtest/gtest.h>

#include "platform/core/Runtime.h"

using namespace sc;

namespace {

class Stepping : public Component {
  public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

TEST(CatchUpTest, AFiveSecondFrameRunsAtMostTheCappedNumberOfFixedSteps) {
    registerComponent<Stepping>("CatchUpTest.Stepping");
    Runtime runtime;
    auto* stepping = runtime.createObject("o")->AddComponent<Stepping>();
    Clock& clock = runtime.clock();
    clock.fixedDeltaTime = 0.02f;
    clock.maximumDeltaTime = 0.25f;
    runtime.frame(0.02f);
    stepping->steps = 0;

    runtime.frame(5.0f);
    EXPECT_GE(stepping->steps, 12);
    EXPECT_LE(stepping->steps, 13) << "0.25 s of game time at 0.02 s a step";
    EXPECT_FLOAT_EQ(clock.deltaTime, 0.25f);
    EXPECT_FLOAT_EQ(clock.unscaledDeltaTime, 5.0f);

    stepping->steps = 0;
    runtime.frame(0.1f);
    EXPECT_GE(stepping->steps, 4) << "after the stall the clock runs normally";
    EXPECT_LE(stepping->steps, 6);
}

}  // namespace
