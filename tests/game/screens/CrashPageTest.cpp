/*
 * Checks the two ways out of the crash screen: closing it leads to the level fail screen, and a
 * watched video puts a new truck into the same level. Each test starts a level, crashes by hand
 * and then clicks. The ad service's rewardnum links click and reward: it is 1 while the resume
 * video is pending and 0 once the reward has been given. Coins and log lines show what else
 * happened, or did not.
 */
#include <gtest/gtest.h>

#include "game/progress/StoreManager.h"
#include "game/screens/crashPage.h"
#include "platform/ads/AdService.h"
#include "tests/game/screens/ScreenFixture.h"

namespace game::test {
namespace {

const std::string kScreen = "Canvas/Crash";

class CrashPageTest : public ScreenFixture {
  protected:
    // A crash past the save point: the truck opens the crash screen.
    void crash() {
        // The flag is set and Open called by name, so no truck has to be driven into anything. A
        // level must already be running.
        level().isCrashed = true;
        call("crashPage", "Open");
    }
    int trucks() const {
        std::vector<TruckController*> all;
        runtime->FindObjectsOfType(all);
        int n = 0;
        // A truck marked for destruction can still be found, so it is left out. After a resume the
        // wreck therefore does not count beside the new truck.
        for (TruckController* t : all)
            n += t->isDestroying() ? 0 : 1;
        return n;
    }
};

TEST_F(CrashPageTest, OpensWithThePanelInPlaceAndTheResumeButton) {
    startLevel(2);
    EXPECT_FALSE(active(kScreen));
    // Button and panel are put wrong first, so the checks pass only if opening the screen sets
    // both right.
    object(kScreen + "/WatchResume").SetActive(false);
    object(kScreen + "/PopUp").transform().setLocalPosition(sc::Vec3(500, 500, 0));
    crash();
    EXPECT_TRUE(active(kScreen));
    EXPECT_TRUE(active(kScreen + "/WatchResume"));
    runFor(1.2f);
    EXPECT_EQ(object(kScreen + "/PopUp").transform().localPosition(), sc::Vec3(22, 48, 0));
    EXPECT_EQ(scale(kScreen + "/WatchResume"), sc::Vec3(1, 1, 1));
    EXPECT_FALSE(logged("Ad Show")) << "the crash screen asks for no interstitial";
}

TEST_F(CrashPageTest, ClosingWithoutVideoOpensTheLevelFailScreen) {
    startLevel(2);
    crash();
    ASSERT_TRUE(click(kScreen + "/Close"));
    EXPECT_FALSE(active(kScreen));
    EXPECT_TRUE(active("Canvas/LevelFail"));
}

TEST_F(CrashPageTest, ResumeVideoPutsAFreshTruckBackAndPaysNothing) {
    StoreManager::AddCoins(700);
    startLevel(2);
    // Kept only to compare addresses after the resume; the wreck may be gone by then, so it is not
    // read through.
    TruckController* wreck = &truck();
    crash();
    ASSERT_TRUE(click(kScreen + "/WatchResume"));
    EXPECT_EQ(ads().rewardnum, 1);
    runFor(kRewardedSeconds * 0.5f);
    EXPECT_TRUE(active(kScreen)) << "resumed before the video ended";
    watchVideo();
    EXPECT_FALSE(active(kScreen));
    EXPECT_FALSE(active("Canvas/LevelFail"));
    EXPECT_TRUE(logged("watched Video done resume game"));
    EXPECT_TRUE(logged("gamePlayHander resumeLevel selectedCarIndex=0"));
    EXPECT_NE(&truck(), wreck);
    EXPECT_EQ(trucks(), 1);
    EXPECT_EQ(StoreManager::GetCoins(), 700);
    EXPECT_EQ(ads().rewardnum, 0);
}

TEST_F(CrashPageTest, EveryCrashWithASavePointCanBeResumed) {
    startLevel(2);
    for (int i = 0; i < 2; ++i) {
        crash();
        ASSERT_TRUE(active(kScreen)) << "crash " << i;
        ASSERT_TRUE(click(kScreen + "/WatchResume"));
        watchVideo();
        EXPECT_FALSE(active(kScreen)) << "crash " << i;
    }
    EXPECT_EQ(loggedCount("gamePlayHander resumeLevel selectedCarIndex=0"), 2);
    // Closing after a resume hands over to the fail screen again.
    crash();
    click(kScreen + "/Close");
    EXPECT_TRUE(active("Canvas/LevelFail"));
}

TEST_F(CrashPageTest, AVideoClosedEarlyLeavesTheScreenUpToBeClosed) {
    // The video ends without a reward in this mode, so no truck comes back and Close must still
    // lead to the fail screen.
    adMode = "early-close";
    startLevel(2);
    crash();
    ASSERT_TRUE(click(kScreen + "/WatchResume"));
    watchVideo();
    EXPECT_TRUE(active(kScreen));
    EXPECT_FALSE(logged("gamePlayHander resumeLevel selectedCarIndex=0"));
    ASSERT_TRUE(click(kScreen + "/Close"));
    EXPECT_TRUE(active("Canvas/LevelFail"));
}

}  // namespace
}  // namespace game::test
