/*
 * Checks what finishing a level does: the unlock, coins, stars, best times and awards it stores,
 * the screen it shows and the buttons that lead away. Tests start a level, shape the run through
 * the live level object and then call finish(), which opens the screen as the level-end routine
 * does. Opening also asks for an interstitial, so tests that need a video let it pass first.
 * Reward videos go through the ad service's rewardnum, which names the pending reward and returns
 * to 0 once it is paid. Stored values outlive a second startLevel(), which the replay and record
 * tests build on.
 */
#include <gtest/gtest.h>

#include <utility>

#include "game/audio/BGSoundManager.h"
#include "game/progress/LevelRecords.h"
#include "game/progress/StoreManager.h"
#include "game/screens/LevelComplete.h"
#include "platform/ads/AdService.h"
#include "platform/audio/AudioSource.h"
#include "platform/notify/NotificationService.h"
#include "platform/storage/Prefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/game/screens/ScreenFixture.h"

namespace game::test {
namespace {

const std::string kScreen = "Canvas/LevelComplete";

class LevelCompleteTest : public ScreenFixture {
  protected:
    LevelComplete& screen() const { return *LevelComplete::Instance(); }
    // Arrival with this share of the level time left, then the level-end routine opens the screen.
    void finish(float timeLeft) {
        // Both values must be in place before Open runs, because the rating is worked out from the
        // time bar as the screen opens.
        level().destinationReached = true;
        level().timeBar->fillAmount = timeLeft;
        call("LevelComplete", "Open");
    }
    // Past the interstitial the screen asked for, so a video can be shown.
    void finishAndSettle(float timeLeft = 0.6f) {
        finish(timeLeft);
        runFor(kInterstitialSeconds + 0.3f);
        // A failed assertion in a helper ends only the helper. The calling test is marked as
        // failed but carries on.
        ASSERT_FALSE(sc::AdService::isShowing());
    }
};

TEST_F(LevelCompleteTest, HiddenUntilOpenedWithNoStarShown) {
    startLevel(1);
    EXPECT_FALSE(active(kScreen));
    for (const char* star : {"/Star1", "/Star2", "/Star3"})
        EXPECT_FALSE(active(kScreen + star)) << star;
}

struct UnlockCase {
    int stored;  // < 0: key absent
    int level;
    int expected;
};

class LevelUnlockTest : public LevelCompleteTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(LevelUnlockTest, NextLevelUnlocksOnlyFromTheFrontier) {
    const UnlockCase c = GetParam();
    // A negative value writes nothing, so that case starts from a missing key, which counts as
    // level 1.
    if (c.stored >= 0) sc::Prefs::SetInt(StoreManager::LevelsUnlock, c.stored);
    startLevel(c.level);
    finish(0.6f);
    EXPECT_EQ(sc::Prefs::GetInt(StoreManager::LevelsUnlock, 1), c.expected);
}

// The result is the larger of the stored counter and level + 1. Stored 4 and level 2 stays at 4,
// stored 2 and level 5 jumps to 6, and finishing level 10 stores 11.
INSTANTIATE_TEST_SUITE_P(Levels, LevelUnlockTest,
                         ::testing::Values(UnlockCase{-1, 1, 2}, UnlockCase{3, 3, 4}, UnlockCase{4, 2, 4},
                                           UnlockCase{10, 10, 11}, UnlockCase{2, 5, 6}));

TEST_F(LevelCompleteTest, ReplayingAnEarlierLevelAfterwardsKeepsTheCounter) {
    sc::Prefs::SetInt(StoreManager::LevelsUnlock, 3);
    startLevel(3);
    finish(0.6f);
    ASSERT_EQ(sc::Prefs::GetInt(StoreManager::LevelsUnlock), 4);
    startLevel(2);
    finish(0.6f);
    EXPECT_EQ(sc::Prefs::GetInt(StoreManager::LevelsUnlock), 4);
}

struct CoinCase {
    int level;
    int coins;
};

class LevelCoinsTest : public LevelCompleteTest, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(LevelCoinsTest, PaysThousandPerLevelUpToFiveThousand) {
    const CoinCase c = GetParam();
    // Starting from 300 shows that the reward is added to the balance and does not replace it:
    // level 4 ends with 4300.
    StoreManager::AddCoins(300);
    startLevel(c.level);
    finish(0.1f);  // no star: the reward does not depend on them
    EXPECT_EQ(StoreManager::GetCoins(), 300 + c.coins);
    EXPECT_EQ(screen().rewardCoins(), c.coins);
    EXPECT_EQ(text(kScreen + "/RewardCoins"), std::to_string(c.coins));
    EXPECT_EQ(text(kScreen + "/TotalCoins"), std::to_string(300 + c.coins));
    EXPECT_EQ(text(kScreen + "/Balance/CurrentBalance"), std::to_string(300 + c.coins));
}

// The reward is 1000 times the level, held at 5000 from level 5 on, so levels 7 and 10 pay the
// same. Level 0 pays nothing.
INSTANTIATE_TEST_SUITE_P(Levels, LevelCoinsTest,
                         ::testing::Values(CoinCase{1, 1000}, CoinCase{2, 2000}, CoinCase{4, 4000},
                                           CoinCase{5, 5000}, CoinCase{7, 5000}, CoinCase{10, 5000},
                                           CoinCase{0, 0}));

struct StarCase {
    float fill;
    int stars;
    const char* line;  // nullptr: no rating line
};

class StarRatingTest : public LevelCompleteTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(StarRatingTest, RatesByTheTimeLeftFromThreeStarsDown) {
    const StarCase c = GetParam();
    startLevel(2);
    finish(c.fill);
    EXPECT_EQ(screen().stars(), c.stars);
    const char* stars[] = {"/Star1", "/Star2", "/Star3"};
    // Stars fill up from the left: a rating of 2 shows Star1 and Star2 and leaves Star3 hidden.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(active(kScreen + stars[i]), i < c.stars) << stars[i];
    for (const char* line : {"got 3stars", "got 2stars", "got 1stars"})
        EXPECT_EQ(logged(line), c.line && std::string(c.line) == line) << line;
    EXPECT_EQ(StoreManager::GetCoins(), 2000);
}

INSTANTIATE_TEST_SUITE_P(Fills, StarRatingTest,
                         ::testing::Values(StarCase{1.0f, 3, "got 3stars"}, StarCase{0.7f, 3, "got 3stars"},
                                           StarCase{0.69f, 2, "got 2stars"}, StarCase{0.5f, 2, "got 2stars"},
                                           StarCase{0.3f, 1, "got 1stars"}, StarCase{0.29f, 0, nullptr},
                                           StarCase{0.0f, 0, nullptr}));

// Runs of level 2 with truck 0, one after the other: the record line and what the store keeps.
struct RecordRun {
    float secondsUsed;
    float fill;  // share of the level time left, for the stars
    const char* line;
    int storedMs;
    int storedStars;
};

TEST_F(LevelCompleteTest, EachRunSaysNewBestOrTheGapAndTheStoreKeepsTheBest) {
    // A fixed clock makes the stored date predictable.
    sc::NotificationService::setClock([] { return std::int64_t{1'798'200'000}; });  // 2026-12-25 UTC
    // Time and stars are kept as separate bests. The second run is slower, so 40.0 s stays, but
    // its three stars replace the two. The third is 1.8 s faster with no star, so the time drops
    // to 38.2 s and the three stars stay.
    const RecordRun runs[] = {
        {40.0f, 0.5f, "NEW BEST 40.0 s", 40'000, 2},
        {41.8f, 0.8f, "TIME 41.8 s (+1.8 s to the best, 40.0 s)", 40'000, 3},
        {38.2f, 0.1f, "NEW BEST 38.2 s (-1.8 s)", 38'200, 3},
    };
    for (const RecordRun& r : runs) {
        startLevel(2);
        // levelTime holds the time left, so the seconds used are taken from the full time. The bar
        // is set separately in finish(), which lets a run have any pairing of time and stars.
        level().levelTime = level().defaultTime - r.secondsUsed;
        finish(r.fill);
        EXPECT_EQ(text(kScreen + "/Record"), r.line);
        const LevelRecord stored = LevelRecords::read(2, 0);
        EXPECT_EQ(stored.timeUsedMs, r.storedMs) << r.line;
        EXPECT_EQ(stored.stars, r.storedStars) << r.line;
        EXPECT_EQ(stored.date, 20261225);
    }
    EXPECT_EQ(StoreManager::GetCoins(), 3 * 2000);
}

TEST_F(LevelCompleteTest, ANewlyWonAwardShowsItsBannerOnce) {
    startLevel(1);
    finish(0.5f);
    EXPECT_TRUE(active(kScreen + "/AwardBanner"));
    // Searched for rather than compared whole, since a run without a hit can win a second award at
    // the same time.
    EXPECT_NE(text(kScreen + "/AwardBanner/Text").find("FIRST DELIVERY"), std::string::npos)
        << text(kScreen + "/AwardBanner/Text");
    EXPECT_GT(sc::Prefs::GetInt("award.first-finish"), 0);

    startLevel(1);
    // A hit rules out the untouched award, so that one cannot bring the banner up in the second
    // run.
    level().tookDamage = true;
    finish(0.5f);
    EXPECT_FALSE(active(kScreen + "/AwardBanner")) << text(kScreen + "/AwardBanner/Text");
}

TEST_F(LevelCompleteTest, ARunWithoutAHitWinsUntouchedAndOneWithAHitDoesNot) {
    // The first-finish award counts as already won, so the banner at the end names only the
    // untouched one.
    sc::Prefs::SetInt("award.first-finish", 20260101);
    startLevel(3);
    // The run with a hit has to come first: once the award is stored, its key stays above 0 and
    // would say nothing about a later run.
    level().tookDamage = true;
    finish(0.5f);
    EXPECT_EQ(sc::Prefs::GetInt("award.untouched"), 0);
    startLevel(3);
    finish(0.5f);
    EXPECT_GT(sc::Prefs::GetInt("award.untouched"), 0);
    EXPECT_EQ(text(kScreen + "/AwardBanner/Text"), "AWARD WON: UNTOUCHED");
}

TEST_F(LevelCompleteTest, StarRatingIsRecomputedFromTheLiveThresholds) {
    startLevel(2);
    // With the usual limits a share of 0.25 earns no star. Lowering only the three-star limit
    // gives three, because that limit is tested first and the higher ones below it no longer
    // matter.
    level().star3Value = 0.2f;
    finish(0.25f);
    EXPECT_EQ(screen().stars(), 3);
}

TEST_F(LevelCompleteTest, OpeningStopsTheRunAndAsksForAnInterstitial) {
    startLevel(1);
    ASSERT_TRUE(truck().accelAudio->isPlaying());
    // Only the increase is checked, so ads logged while the level started do not count.
    const int adShows = loggedCount("Ad Show");
    finish(0.6f);

    EXPECT_TRUE(active(kScreen));
    EXPECT_FALSE(active("Canvas/Hud/Buttons"));
    EXPECT_TRUE(level().isLevelComplete);
    EXPECT_FALSE(truck().accelAudio->isPlaying());
    EXPECT_FALSE(truck().idleAudio->isPlaying());
    EXPECT_EQ(busyVoiceVolumes(), std::vector<float>{0.8f});  // the level complete jingle
    EXPECT_EQ(loggedCount("Ad Show"), adShows + 1);
    EXPECT_TRUE(sc::AdService::isShowing());
    EXPECT_EQ(sc::AdService::panel().kind, sc::AdKind::Interstitial);
    // The background music is checked one frame later than the truck sounds, which must already be
    // silent when Open returns.
    frames(1);
    EXPECT_FALSE(BGSoundManager::Instance()->source()->isPlaying());
}

TEST_F(LevelCompleteTest, EntranceMovesEndWhereTheLayoutPutsThem) {
    startLevel(1);
    // An odd starting scale shows that the button grows to the layout's full size and not back to
    // whatever it had before.
    object(kScreen + "/Continue").transform().setLocalScale(sc::Vec3(0.2f, 0.2f, 0.2f));
    finish(0.6f);
    // Move-from tweens start at the given world x at once and come back.
    EXPECT_FLOAT_EQ(object(kScreen + "/PopUp").transform().position().x, -1300);
    EXPECT_EQ(scale(kScreen + "/Continue"), sc::Vec3(0, 0, 1));
    EXPECT_EQ(object(kScreen + "/Continue").transform().localPosition(), sc::Vec3(200, -290, 0));
    EXPECT_EQ(object(kScreen + "/Replay").transform().localPosition(), sc::Vec3(-100, -290, 0));
    runFor(1.5f);
    EXPECT_EQ(object(kScreen + "/PopUp").transform().localPosition(), sc::Vec3(10, 20, 0));
    EXPECT_EQ(object(kScreen + "/Balance").transform().localPosition(), sc::Vec3(400, 300, 0));
    for (const char* b : {"/Continue", "/Replay", "/Close"})
        EXPECT_EQ(scale(kScreen + b), sc::Vec3(1, 1, 1)) << b;
}

TEST_F(LevelCompleteTest, DoubleRewardVideoPaysTheLevelRewardAgainEachTime) {
    startLevel(2);
    finishAndSettle();
    ASSERT_EQ(StoreManager::GetCoins(), 2000);

    ASSERT_TRUE(click(kScreen + "/Reward"));
    EXPECT_EQ(ads().rewardnum, 3);
    // Halfway through the video nothing may be paid yet; the reward belongs to its end.
    runFor(kRewardedSeconds * 0.5f);
    EXPECT_EQ(StoreManager::GetCoins(), 2000) << "paid before the video ended";
    watchVideo();
    EXPECT_EQ(StoreManager::GetCoins(), 4000);
    EXPECT_EQ(text(kScreen + "/RewardCoins"), "4000");
    EXPECT_EQ(text(kScreen + "/TotalCoins"), "4000");
    EXPECT_EQ(text(kScreen + "/Balance/CurrentBalance"), "4000");
    EXPECT_EQ(ads().rewardnum, 0);
    EXPECT_TRUE(logged("watched Video done resume game"));

    // The button stays: a second video pays the doubled amount.
    ASSERT_TRUE(click(kScreen + "/Reward"));
    watchVideo();
    EXPECT_EQ(StoreManager::GetCoins(), 8000);
    EXPECT_EQ(text(kScreen + "/RewardCoins"), "8000");
}

TEST_F(LevelCompleteTest, CoinVideoPaysTwentyFiveHundredAndLeavesTheRunRewardShown) {
    startLevel(1);
    finishAndSettle();
    ASSERT_TRUE(click(kScreen + "/WatchVideo"));
    EXPECT_EQ(ads().rewardnum, 4);
    watchVideo();
    // This video pays a fixed 2500 on top of the level's 1000. The total becomes 3500, while the
    // run reward keeps showing 1000, unlike after the doubling video.
    EXPECT_EQ(StoreManager::GetCoins(), 1000 + 2500);
    EXPECT_EQ(text(kScreen + "/RewardCoins"), "1000");
    EXPECT_EQ(text(kScreen + "/TotalCoins"), "3500");
    EXPECT_EQ(ads().rewardnum, 0);
}

TEST_F(LevelCompleteTest, SkippedVideoPaysNothingAndLeavesTheCodePending) {
    startLevel(2);
    finishAndSettle();
    ASSERT_TRUE(click(kScreen + "/Reward"));
    runFor(0.3f);
    // Skipped 0.3 s in. Running on past the normal end must still pay nothing, and the code stays
    // at 3 where a paid video would have set it to 0.
    ASSERT_TRUE(sc::AdService::pressSkip());
    watchVideo();
    EXPECT_EQ(StoreManager::GetCoins(), 2000);
    EXPECT_EQ(text(kScreen + "/RewardCoins"), "2000");
    EXPECT_EQ(ads().rewardnum, 3);
}

TEST_F(LevelCompleteTest, NoVideoAvailableLeavesTheScreenAsItWas) {
    adMode = "never";
    startLevel(2);
    finish(0.6f);
    runFor(0.5f);
    ASSERT_TRUE(click(kScreen + "/Reward"));
    EXPECT_TRUE(logged("AdNetworkScript: no rewarded video available"));
    // Time passes as if a video had run, so a payment arriving late would show up in the balance.
    watchVideo();
    EXPECT_EQ(StoreManager::GetCoins(), 2000);
    EXPECT_EQ(text(kScreen + "/RewardCoins"), "2000");
    EXPECT_TRUE(active(kScreen));
}

struct ExitCase {
    const char* button;
    const char* scene;
    bool cameFromLvlComplete;
};

class LevelCompleteExitTest : public LevelCompleteTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(LevelCompleteExitTest, ButtonsLeaveTheLevelKeepingTheUnlock) {
    const ExitCase c = GetParam();
    startLevel(3);
    finishAndSettle();
    ASSERT_TRUE(click(kScreen + "/" + c.button));
    frames(1);
    EXPECT_EQ(runtime->activeSceneName(), c.scene);
    EXPECT_EQ(gamePlayHandler::cameFromLvlComplete, c.cameFromLvlComplete);
    // The unlock was stored when the screen opened, so it holds whichever button is pressed. The
    // selected level stays at 3: leaving does not move the selection on.
    EXPECT_EQ(sc::Prefs::GetInt(StoreManager::LevelsUnlock), 4);
    EXPECT_EQ(gamePlayHandler::selectedLevelIndex, 3);
}

// Three of the buttons lead to the menu, and only Continue sets the flag that tells it the player
// came from a finished level. Replay loads the theme scene of level 3 again.
INSTANTIATE_TEST_SUITE_P(Buttons, LevelCompleteExitTest,
                         ::testing::Values(ExitCase{"Continue", "Menu_New", true},
                                           ExitCase{"Replay", "Theme1", false},
                                           ExitCase{"Home", "Menu_New", false},
                                           ExitCase{"Close", "Menu_New", false}));

TEST_F(LevelCompleteTest, RateButtonOpensTheStorePageOnce) {
    startLevel(1);
    finishAndSettle();
    ASSERT_TRUE(click(kScreen + "/Rate"));
    ASSERT_EQ(openedLinks().size(), 1u);
    EXPECT_EQ(openedLinks()[0], "https://store.steelconvoy.example/apps/details?id=org.example.steelconvoy");
    // Two keys of different types record the press: a number for the click and the text "true",
    // the value that switches the button off in the next test.
    EXPECT_EQ(sc::Prefs::GetInt("Rateclick"), 1);
    EXPECT_EQ(sc::Prefs::GetString("IsRated"), "true");
}

TEST_F(LevelCompleteTest, RatedPlayersSeeTheRateButtonSlideInButCannotPressIt) {
    sc::Prefs::SetString("IsRated", "true");
    startLevel(1);
    finish(0.6f);
    // The running tween shows that the button still slides in. Only its interactable flag is off,
    // which is why click() reports failure and no page opens.
    EXPECT_GT(sc::Tween::Count(object(kScreen + "/Rate")), 0);
    EXPECT_FALSE(button(kScreen + "/Rate")->interactable);
    EXPECT_FALSE(click(kScreen + "/Rate"));
    EXPECT_TRUE(openedLinks().empty());
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// After the last level the continue button leads to the level selection, and says so.
TEST_F(LevelCompleteTest, TheContinueButtonIsLabelledForWhereItLeads) {
    // Levels 9 and 10 sit on either side of the change: 9 still has a level after it, 10 is the
    // last.
    for (const auto& [level, caption] :
         {std::pair{1, "NEXT"}, std::pair{9, "NEXT"}, std::pair{10, "LEVELS"}}) {
        SCOPED_TRACE(level);
        startLevel(level);
        // The label is added by the test with a placeholder text, so the caption read afterwards
        // must have been written when the screen opened.
        sc::SceneObject* label = runtime->createObject("Caption", runtime->Find(kScreen + "/Continue"));
        label->AddComponent<sc::Text>()->text = "?";
        finish(0.6f);
        EXPECT_EQ(text(kScreen + "/Continue/Caption"), caption);
    }
}

}  // namespace
}  // namespace game::test
