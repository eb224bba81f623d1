/*
 * Plays rewarded videos and checks which handler runs and what it pays, as chosen by the code in
 * the ad manager's rewardnum. request() sets the code only after asking for the video, so it has
 * to be read when the video completes. A code whose handler ran goes back to 0, while an unhandled
 * code or a video closed early leaves it in place. The menu's screens answer codes 5 to 8, the
 * level's screens 1 to 4, and the ad manager itself answers 10.
 */
#include <gtest/gtest.h>

#include "game/progress/StoreManager.h"
#include "game/services/AdManager.h"
#include "platform/ads/AdService.h"
#include "tests/game/screens/ScreenFixture.h"

namespace game::test {
namespace {

class RewardDispatchTest : public ScreenFixture {
  protected:
    // A requester of another folder: asks for the video first, then sets its code.
    void request(int code) {
        ads().ShowRewarded();
        ads().rewardnum = code;
    }
};

// The garage flag picks which of the two screen doubles must receive the handler call; the other
// must receive none.
struct MenuRewardCase {
    int code;
    bool garage;
    const char* handler;
};

class MenuRewardTest : public RewardDispatchTest, public ::testing::WithParamInterface<MenuRewardCase> {};

TEST_P(MenuRewardTest, CodeNamesItsHandlerOnTheLiveMenuPage) {
    const MenuRewardCase c = GetParam();
    startMenu();
    request(c.code);
    // Halfway through the video neither double may have been called, as the reward waits for the
    // end.
    runFor(kRewardedSeconds * 0.5f);
    EXPECT_TRUE(find<LevelSelectionDouble>()->calls.empty());
    EXPECT_TRUE(find<GarageDouble>()->calls.empty());
    watchVideo();
    const std::vector<std::string> expected{c.handler};
    // Comparing whole call lists also catches a handler that runs twice or a call that reaches the
    // wrong screen.
    EXPECT_EQ(find<LevelSelectionDouble>()->calls, c.garage ? std::vector<std::string>{} : expected);
    EXPECT_EQ(find<GarageDouble>()->calls, c.garage ? expected : std::vector<std::string>{});
    EXPECT_EQ(ads().rewardnum, 0);
}

INSTANTIATE_TEST_SUITE_P(Codes, MenuRewardTest,
                         ::testing::Values(MenuRewardCase{5, false, "videolevelreward"},
                                           MenuRewardCase{6, true, "videocarreward"},
                                           MenuRewardCase{7, true, "videocoinreward"},
                                           MenuRewardCase{8, true, "videocoinrewardpopup"}));

struct LevelRewardCase {
    int code;
    int coins;         // wallet after the reward; the run itself paid nothing (no level complete)
    const char* line;  // logged by the handler, or empty
};

class LevelRewardTest : public RewardDispatchTest, public ::testing::WithParamInterface<LevelRewardCase> {};

TEST_P(LevelRewardTest, CodeNamesItsHandlerOnTheLiveLevelScreen) {
    const LevelRewardCase c = GetParam();
    startLevel(1);
    request(c.code);
    watchVideo();
    EXPECT_EQ(StoreManager::GetCoins(), c.coins);
    // An empty line means the handler logs nothing to look for, and the coins alone show that it
    // ran.
    if (*c.line) {
        EXPECT_TRUE(logged(c.line));
    }
    EXPECT_EQ(ads().rewardnum, 0);
}

// Codes 1 and 3 pay nothing, so their log line is the only proof that they ran. Code 4 does both:
// it pays 2500 like code 2 and logs the same line as code 3.
INSTANTIATE_TEST_SUITE_P(
    Codes, LevelRewardTest,
    ::testing::Values(LevelRewardCase{1, 0, "gamePlayHander resumeLevel selectedCarIndex=0"},
                      LevelRewardCase{2, 2500, ""}, LevelRewardCase{3, 0, "watched Video done resume game"},
                      LevelRewardCase{4, 2500, "watched Video done resume game"}));

TEST_F(RewardDispatchTest, WelcomeBackVideoPaysClosesThePopupAndLoadsTheMenu) {
    boot();
    object("AdManager/WelcomeBack").SetActive(true);
    call("AdManager", "welcomebackvideo");
    // welcomebackvideo sets its own code, so this test does not need request().
    EXPECT_EQ(ads().rewardnum, 10);
    runFor(kRewardedSeconds * 0.5f);
    EXPECT_TRUE(active("AdManager/WelcomeBack"));
    watchVideo();
    EXPECT_FALSE(active("AdManager/WelcomeBack"));
    EXPECT_EQ(StoreManager::GetCoins(), 2500);
    EXPECT_EQ(ads().rewardnum, 0);
    EXPECT_TRUE(active("AdManager/Loading"));
    runFor(1.1f);
    EXPECT_EQ(runtime->activeSceneName(), "Loader");
}

// Escape on the popup claims as its claim button does: whichever comes first, the popup pays once
// and the menu loads once.
TEST_F(RewardDispatchTest, WelcomeBackPaysOnceWhenClaimedWhileItsVideoPlays) {
    boot();
    int loaderLoads = 0;
    // Counts the loads because a second one would end in the same scene and go unnoticed by a
    // check of the scene name.
    runtime->sceneLoaded.add([&](const std::string& scene) { loaderLoads += scene == "Loader" ? 1 : 0; });
    object("AdManager/WelcomeBack").SetActive(true);
    call("AdManager", "welcomebackvideo");
    runFor(kRewardedSeconds * 0.5f);
    // Claiming halfway pays 1500 and uses up the popup, so the end of the video must not add its
    // 2500.
    call("AdManager", "welcomebackclaim");
    EXPECT_EQ(StoreManager::GetCoins(), 1500);
    watchVideo();
    // Longer than the one-second load delay, so a second load started by the finished video would
    // show in the count.
    runFor(1.2f);
    EXPECT_EQ(StoreManager::GetCoins(), 1500);
    EXPECT_EQ(ads().rewardnum, 0);
    EXPECT_EQ(loaderLoads, 1);
}

TEST_F(RewardDispatchTest, WelcomeBackClaimAfterItsVideoPaidPaysNothing) {
    boot();
    int loaderLoads = 0;
    runtime->sceneLoaded.add([&](const std::string& scene) { loaderLoads += scene == "Loader" ? 1 : 0; });
    object("AdManager/WelcomeBack").SetActive(true);
    call("AdManager", "welcomebackvideo");
    watchVideo();
    ASSERT_EQ(StoreManager::GetCoins(), 2500);
    // Neither claim may pay after the video has: the balance stays at 2500, where the first would
    // make it 4000 and the second 5000.
    call("AdManager", "welcomebackclaim");
    call("AdManager", "welcomeclaim");
    runFor(1.2f);
    EXPECT_EQ(StoreManager::GetCoins(), 2500);
    EXPECT_EQ(loaderLoads, 1);
}

TEST_F(RewardDispatchTest, WelcomeBackCodeRunsAloneEvenInALevel) {
    startLevel(1);
    // The level's own handlers are present here, so the missing log lines show that code 10 does
    // not reach them as well.
    request(10);
    watchVideo();
    EXPECT_EQ(StoreManager::GetCoins(), 2500);
    EXPECT_FALSE(logged("watched Video done resume game"));
    EXPECT_FALSE(logged("gamePlayHander resumeLevel selectedCarIndex=0"));
}

class IdleCodeTest : public RewardDispatchTest, public ::testing::WithParamInterface<int> {};

TEST_P(IdleCodeTest, CodesWithoutHandlerPayNothing) {
    startLevel(1);
    request(GetParam());
    watchVideo();
    EXPECT_EQ(StoreManager::GetCoins(), 0);
    // The code is still there after the video, because only a handled code is reset.
    EXPECT_EQ(ads().rewardnum, GetParam());
    EXPECT_FALSE(logged("gamePlayHander resumeLevel selectedCarIndex=0"));
}

// 0 is the idle value, 9 lies in the gap below 10, and 11 is past the last handled code.
INSTANTIATE_TEST_SUITE_P(Codes, IdleCodeTest, ::testing::Values(0, 9, 11));

TEST_F(RewardDispatchTest, TestPanelVideoAfterAPaidRewardPaysNothing) {
    startLevel(1);
    request(2);
    watchVideo();
    ASSERT_EQ(StoreManager::GetCoins(), 2500);
    // The test panel asks for a video without setting a code. If the paid code 2 were still in
    // place, this video would pay again and make 5000.
    call("testmenu", "showrewardad");
    watchVideo();
    EXPECT_EQ(StoreManager::GetCoins(), 2500);
}

TEST_F(RewardDispatchTest, VideosClosedEarlyNeverPay) {
    // Chosen before the level starts, so that it holds for the ads of this run.
    adMode = "early-close";
    startLevel(1);
    // Code 4 pays 2500 in a level when its video completes, so a balance of 0 is due to the early
    // close.
    request(4);
    watchVideo();
    EXPECT_EQ(StoreManager::GetCoins(), 0);
    EXPECT_EQ(ads().rewardnum, 4) << "the code stays until the next requester";
}

TEST_F(RewardDispatchTest, AMissingScreenIsLoggedAndPaysNothing) {
    startMenu();
    request(3);  // the level complete screen lives in the level scenes
    watchVideo();
    EXPECT_TRUE(logged("reward 3: no screen in the loaded scenes pays it, nothing paid"));
    EXPECT_EQ(StoreManager::GetCoins(), 0);
}

TEST_F(RewardDispatchTest, EachCompletedVideoIsDispatchedOnce) {
    startLevel(1);
    request(2);
    watchVideo();
    // Leaves time for a repeated dispatch in later frames, which would raise the balance to 5000
    // or more.
    runFor(2.0f);
    EXPECT_EQ(StoreManager::GetCoins(), 2500);
}

}  // namespace
}  // namespace game::test
