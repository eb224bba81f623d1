/*
 * Plays runs to a loss and checks the fail screen: what it silences and shows, what its video
 * pays, when it cancels the waiting hint and where its exits lead. A test starts a level through
 * the fixture, then sends Open to LevelFail. Tests that press a button wait for the interstitial
 * to finish first. Prefs, the coin balance and the static fields of gamePlayHandler carry state
 * between the steps, so what a test sets before or after startLevel matters.
 */
#include <gtest/gtest.h>

#include "game/progress/StoreManager.h"
#include "game/screens/LevelFail.h"
#include "platform/ads/AdService.h"
#include "platform/audio/AudioSource.h"
#include "platform/storage/Prefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "tests/game/screens/ScreenFixture.h"
#include "game/audio/BGSoundManager.h"

namespace game::test {
namespace {

const std::string kScreen = "Canvas/LevelFail";

class LevelFailTest : public ScreenFixture {
  protected:
    void lose() { call("LevelFail", "Open"); }
    void loseAndSettle() {
        lose();
        // The extra 0.3 seconds carry the run past the end of the interstitial rather than just up
        // to it.
        runFor(kInterstitialSeconds + 0.3f);
        // A fatal assertion inside a helper leaves only the helper, so after a failure here the
        // calling test still goes on.
        ASSERT_FALSE(sc::AdService::isShowing());
    }
    HelpDouble& hints() const { return *find<HelpDouble>(); }
};

TEST_F(LevelFailTest, HiddenUntilOpened) {
    startLevel(1);
    EXPECT_FALSE(active(kScreen));
}

TEST_F(LevelFailTest, OpeningSilencesTheRunShowsTheBalanceAndAsksForAnInterstitial) {
    StoreManager::AddCoins(1234);
    startLevel(3);
    // The engine sound has to be playing before the loss, or finding it silent afterwards would
    // prove nothing.
    ASSERT_TRUE(truck().accelAudio->isPlaying());
    lose();
    EXPECT_TRUE(active(kScreen));
    EXPECT_FALSE(truck().accelAudio->isPlaying());
    EXPECT_EQ(busyVoiceVolumes(), std::vector<float>{1.0f});  // the level fail jingle
    EXPECT_EQ(text(kScreen + "/TotalCoins"), "1234");
    EXPECT_EQ(text(kScreen + "/Balance/CurrentBalance"), "1234");
    EXPECT_EQ(text(kScreen + "/RewardCoins"), "0");
    EXPECT_EQ(StoreManager::GetCoins(), 1234) << "a lost run pays nothing";
    EXPECT_TRUE(logged("Ad Show"));
    EXPECT_EQ(sc::AdService::panel().kind, sc::AdKind::Interstitial);
    EXPECT_EQ(object(kScreen + "/Home").transform().localPosition(), sc::Vec3(200, -290, 0));
    EXPECT_EQ(object(kScreen + "/Replay").transform().localPosition(), sc::Vec3(-100, -290, 0));
    EXPECT_EQ(sc::Tween::Count(object(kScreen + "/Rate")), 0) << "the rate button has no entrance";
    // The music is read one frame later, while the engine sound must be silent as soon as Open
    // returns.
    frames(1);
    EXPECT_FALSE(BGSoundManager::Instance()->source()->isPlaying());
}

TEST_F(LevelFailTest, CoinVideoPaysTwentyFiveHundredAfterItsEnd) {
    startLevel(2);
    loseAndSettle();
    ASSERT_TRUE(click(kScreen + "/WatchVideo"));
    EXPECT_EQ(ads().rewardnum, 2);
    runFor(kRewardedSeconds * 0.5f);
    // Half the video has run, so a payout made at the click or at the start of the video would
    // show here.
    EXPECT_EQ(StoreManager::GetCoins(), 0);
    watchVideo();
    EXPECT_EQ(StoreManager::GetCoins(), 2500);
    EXPECT_EQ(text(kScreen + "/TotalCoins"), "2500");
    EXPECT_EQ(text(kScreen + "/Balance/CurrentBalance"), "2500");
    EXPECT_EQ(text(kScreen + "/RewardCoins"), "0");
    EXPECT_EQ(ads().rewardnum, 0);
}

// The first three fields set up the run; hintCancelled is the expected result.
struct HintCase {
    int level;
    int helpDone;
    bool showHelp;
    bool hintCancelled;
};

class FailHintTest : public LevelFailTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(FailHintTest, OnlyTheWaitingFirstHintOfLevelOneIsCancelled) {
    const HintCase c = GetParam();
    sc::Prefs::SetInt("HelpDone", c.helpDone);
    startLevel(c.level);
    // Set after startLevel, so the value of the case is the one in force when the run is lost.
    gamePlayHandler::showHelp = c.showHelp;
    // The hint is due in 2 seconds and the run below lasts 2.5, so an empty call list means that
    // Open cancelled it.
    hints().Invoke("showHelp", 2);
    lose();
    runFor(2.5f);
    EXPECT_EQ(hints().calls.empty(), c.hintCancelled);
}

// The first row meets all the conditions for cancelling. The others each break one: HelpDone is 1,
// the level is 2, or showHelp is false.
INSTANTIATE_TEST_SUITE_P(Runs, FailHintTest,
                         ::testing::Values(HintCase{1, 0, true, true}, HintCase{1, 1, true, false},
                                           HintCase{2, 0, true, false}, HintCase{1, 0, false, false}));

struct FailExitCase {
    const char* button;
    bool cameFromLvlComplete;
};

class LevelFailExitTest : public LevelFailTest, public ::testing::WithParamInterface<FailExitCase> {};

TEST_P(LevelFailExitTest, EveryWayOutLeadsToTheMenuScene) {
    const FailExitCase c = GetParam();
    startLevel(4);
    loseAndSettle();
    ASSERT_TRUE(click(kScreen + "/" + c.button));
    frames(1);
    EXPECT_EQ(runtime->activeSceneName(), "Menu_New");
    EXPECT_EQ(gamePlayHandler::cameFromLvlComplete, c.cameFromLvlComplete);
}

// All three buttons reach the same scene, and only Replay leaves the flag set.
INSTANTIATE_TEST_SUITE_P(Buttons, LevelFailExitTest,
                         ::testing::Values(FailExitCase{"Replay", true}, FailExitCase{"Home", false},
                                           FailExitCase{"Close", false}));

TEST_F(LevelFailTest, RateButtonLocksOnceRated) {
    startLevel(1);
    loseAndSettle();
    EXPECT_TRUE(click(kScreen + "/Rate"));
    EXPECT_EQ(openedLinks().size(), 1u);
    EXPECT_EQ(sc::Prefs::GetInt("Rateclick"), 1);

    startLevel(1);  // the next run reads the stored choice
    // No wait for the interstitial is needed, since the button is read here and not pressed.
    lose();
    EXPECT_FALSE(button(kScreen + "/Rate")->interactable);
}

}  // namespace
}  // namespace game::test
