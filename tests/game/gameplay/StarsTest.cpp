// The star rating of the level end and the star routine that leads to the level complete screen.
#include "GameplayFixture.h"
#include "platform/ui/Image.h"

namespace game::test {
namespace {

// Checks how the remaining time turns into zero to three stars, and how long the star routine
// takes to reach the level complete screen. The time bar's fill is the input: rateStars compares
// it with three thresholds, and showStars rates it, reveals the stars and then opens the screen.
// SetUp adds a double for that screen that counts its calls and notes their time, so it must exist
// before a routine runs.
class StarsTest : public GameplayFixture {
  protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        startLevel({.ground = false});
        complete = addDouble<LevelCompleteDouble>("Complete");
        frames(1);
    }
    // Seconds from the start of the routine to the level complete screen.
    double runStars(float fill) {
        level->destinationReached = true;  // the timer stands still, as after the arrival
        level->timeBar->fillAmount = fill;
        const double start = sc::Time::time();
        level->StartCoroutine(level->showStars(0));
        // Gives up after 500 frames of 0.01 s, 5 s in all, well beyond the longest routine of 3.2
        // s.
        for (int i = 0; i < 500 && complete->calls == 0; ++i)
            runtime->frame(0.01f);
        // -1 means the screen never opened; it fails the lower bound in the duration test.
        return complete->calls == 1 ? complete->lastCallTime - start : -1;
    }
    LevelCompleteDouble* complete = nullptr;
};

struct RatingCase {
    float fill;
    int stars;
};

TEST_F(StarsTest, HighestThresholdReachedWins) {
    level->star1Value = 0.3f;
    level->star2Value = 0.5f;
    level->star3Value = 0.7f;
    // Each threshold is tried at its exact value and just below: 0.7 still gives three stars, 0.69
    // only two.
    const RatingCase cases[] = {{1.0f, 3},  {0.7f, 3}, {0.69f, 2}, {0.5f, 2},
                                {0.49f, 1}, {0.3f, 1}, {0.29f, 0}, {0.0f, 0}};
    for (const RatingCase& c : cases) {
        SCOPED_TRACE(c.fill);
        EXPECT_EQ(level->rateStars(c.fill), c.stars);
    }
    // The loop above already logged a three-star result, so the lines are cleared to make the
    // check count for this call.
    logLines.clear();
    level->rateStars(0.8f);
    EXPECT_TRUE(logged("got 3stars"));
}

TEST_F(StarsTest, ZeroThresholdGivesAStarEvenWhenTheTimeRanOut) {
    level->star1Value = 0;
    // A fill equal to the threshold counts, so 0 against 0 earns the first star.
    EXPECT_EQ(level->rateStars(0), 1);
}

struct DurationCase {
    float fill;
    int stars;
    double seconds;
};

class StarsDurationTest : public StarsTest, public ::testing::WithParamInterface<DurationCase> {};

TEST_P(StarsDurationTest, RoutineOpensTheLevelCompleteScreenAfterItsStars) {
    const DurationCase& c = GetParam();
    const double took = runStars(c.fill);
    EXPECT_EQ(level->gotStarCount, c.stars);
    // Each wait resumes in the first frame after it ran out: up to 0.01 s late per wait.
    EXPECT_GE(took, c.seconds - 1e-3);
    EXPECT_LE(took, c.seconds + 0.08);
    EXPECT_TRUE(logged("got star count=" + std::to_string(c.stars)));
    // The empty stars and the glow appear whatever the rating; only the filled stars and their
    // effects depend on it.
    EXPECT_TRUE(level->emptyStar1->activeSelf() && level->emptyStar3->activeSelf() &&
                level->glowImg->activeSelf());
    EXPECT_EQ(level->star1->activeSelf(), c.stars >= 1);
    EXPECT_EQ(level->star2->activeSelf(), c.stars >= 2);
    EXPECT_EQ(level->star3->activeSelf(), c.stars >= 3);
    EXPECT_EQ(level->starEffect1->activeSelf(), c.stars >= 1);
    EXPECT_EQ(level->starEffect3->activeSelf(), c.stars >= 3);
}

// The first and second star add 0.4 s each and the third 0.3 s: 2.1 + 0.4 + 0.4 + 0.3 = 3.2.
INSTANTIATE_TEST_SUITE_P(ByStars, StarsDurationTest,
                         ::testing::Values(DurationCase{0.1f, 0, 2.1}, DurationCase{0.4f, 1, 2.5},
                                           DurationCase{0.6f, 2, 2.9}, DurationCase{0.9f, 3, 3.2}));

TEST_F(StarsTest, StarsPopFromFourTimesTheirSize) {
    level->timeBar->fillAmount = 1;
    level->StartCoroutine(level->showStars(0));
    // Stops in the very frame in which the star appears, so its scale is read before the pop has
    // shrunk it far.
    for (int i = 0; i < 20 && !level->star1->activeSelf(); ++i)
        frames(1, 0.01f);
    ASSERT_TRUE(level->star1->activeSelf());
    EXPECT_GT(level->star1->transform().localScale().x, 3);  // one frame into its 0.3 s pop
    runFor(0.4f, 0.01f);
    EXPECT_NEAR(level->star1->transform().localScale().x, 1, 1e-4f);
    EXPECT_NEAR(level->glowImg->transform().localScale().y, 1, 1e-4f);
}

TEST_F(StarsTest, WaitTimeDelaysTheWholeRoutine) {
    level->timeBar->fillAmount = 0;
    const double start = sc::Time::time();
    level->StartCoroutine(level->showStars(1.5f));
    runFor(1.4f, 0.01f);
    EXPECT_FALSE(level->glowImg->activeSelf());
    // 1.4 + 2.3 = 3.7 s have now passed, just over the 1.5 s delay plus the 2.1 s of a routine
    // without stars.
    runFor(2.3f, 0.01f);
    ASSERT_EQ(complete->calls, 1);
    EXPECT_NEAR(complete->lastCallTime - start, 3.6, 0.05);
}

TEST_F(StarsTest, PauseHoldsTheRoutine) {
    level->timeBar->fillAmount = 0;
    level->StartCoroutine(level->showStars(0));
    sc::Time::setTimeScale(0);
    // The routine waits in scaled time, so five seconds of frames at scale 0 do not advance it;
    // afterwards its full 2.1 s still have to run.
    runFor(5);
    EXPECT_EQ(complete->calls, 0);
    sc::Time::setTimeScale(1);
    runFor(2.3f);
    EXPECT_EQ(complete->calls, 1);
}

}  // namespace
}  // namespace game::test
