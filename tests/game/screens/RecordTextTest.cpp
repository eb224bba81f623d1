// How times and records read on the screens.
#include <gtest/gtest.h>

#include "game/screens/RecordText.h"

namespace game::test {
namespace {

struct OutcomeCase {
    int bestMs;  // 0: never finished
    int runMs;
    const char* line;
};

class RecordOutcomeTest : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(RecordOutcomeTest, SaysNewBestWithTheGainOrTheGapToTheBest) {
    const OutcomeCase c = GetParam();
    LevelRecord before;
    before.timeUsedMs = c.bestMs;
    EXPECT_EQ(RecordText::outcome(before, c.runMs), c.line);
}

// One decimal, halves rounded up: 41,250 ms reads 41.3 s. A gain of 10 ms would read 0.0 that way,
// so small differences get two decimals. The gap is taken from the milliseconds, not from the
// rounded texts: 125,000 - 59,960 = 65,040 reads +65.0 s.
INSTANTIATE_TEST_SUITE_P(
    Runs, RecordOutcomeTest,
    ::testing::Values(OutcomeCase{0, 41'250, "NEW BEST 41.3 s"},
                      OutcomeCase{40'000, 38'200, "NEW BEST 38.2 s (-1.8 s)"},
                      OutcomeCase{40'000, 39'990, "NEW BEST 40.0 s (-0.01 s)"},
                      OutcomeCase{40'000, 40'000, "TIME 40.0 s (equals the best)"},
                      OutcomeCase{40'000, 41'800, "TIME 41.8 s (+1.8 s to the best, 40.0 s)"},
                      OutcomeCase{59'960, 125'000, "TIME 125.0 s (+65.0 s to the best, 60.0 s)"}));

TEST(RecordText, StarsAndSeconds) {
    EXPECT_EQ(RecordText::stars(0), "\u2606\u2606\u2606");
    EXPECT_EQ(RecordText::stars(2), "\u2605\u2605\u2606");
    EXPECT_EQ(RecordText::stars(3), "\u2605\u2605\u2605");
    // Zero stands for no time yet, so it reads as dashes and not as 0.0 s.
    EXPECT_EQ(RecordText::seconds(0), "--");
    EXPECT_EQ(RecordText::seconds(19'229), "19.2 s");
    EXPECT_EQ(RecordText::seconds(19'250), "19.3 s");
    EXPECT_EQ(RecordText::difference(-1'849), "-1.8 s");
    // A 2 ms gain would round to 0.00. It is shown as 0.01, so a real difference never reads as
    // none.
    EXPECT_EQ(RecordText::difference(-2), "-0.01 s");
    EXPECT_EQ(RecordText::difference(64), "+0.06 s");
}

}  // namespace
}  // namespace game::test
