// Rewarded videos in the window build, as a player meets them in the garage: the ad screen comes
// up over the game, a video watched to its end pays when closed, one closed early pays nothing,
// and later videos of the same session work the same, closed by the mouse, Escape or pad B.
#include <gtest/gtest.h>

#include <string>

#include "WindowSessionFixture.h"
#include "game/progress/StoreManager.h"
#include "platform/ads/AdService.h"

namespace {

constexpr int kSecond = sc::test::WindowSessionFixture::kFramesPerSecond;
constexpr int kVideoCoins = game::Rewards::kVideoCoins;  // the garage's "watch and earn"

class PlayerRewardedVideoTest : public sc::test::WindowSessionFixture {
  protected:
    // First launch to the garage of level 1, its offer of extra coins closed.
    void openTheGarage() {
        ASSERT_NO_FATAL_FAILURE(clickDrawn("AdManager/Popups/Welcome/Claim", kSecond * 6));
        ASSERT_TRUE(waitFor([&] { return sceneIs("Menu_New"); }, kSecond * 5));
        ASSERT_NO_FATAL_FAILURE(clickDrawn("Canvas/MenuPage/Play"));
        ASSERT_NO_FATAL_FAILURE(
            clickDrawn("Canvas/LevelSelection/ViewAnchor/LevelsView/Levels/Level1/Unlocked"));
        ASSERT_NO_FATAL_FAILURE(clickDrawn("Canvas/Garage/ExtraCoins/Close", kSecond * 5));
    }

    // The garage's video button once a video is ready, then the ad screen over everything.
    void startVideo() {
        ASSERT_TRUE(waitFor([] { return sc::AdService::isRewardedReady(); }, kSecond * 5))
            << "no video loads";
        ASSERT_NO_FATAL_FAILURE(clickDrawn("Canvas/Garage/WatchEarn"));
        ASSERT_TRUE(waitFor([&] { return shown("AdScreen"); }, kSecond)) << "the ad screen does not come up";
        const PressPoint under = pressPoint("Canvas/Garage/Play");
        EXPECT_FALSE(under.ready) << "the garage's play button takes presses under the ad";
    }

    // Runs `seconds` of the video, then closes it with `close`; the ad screen goes away.
    void watchThenClose(float seconds, const std::function<void()>& close) {
        frames(static_cast<int>(seconds * kSecond));
        ASSERT_TRUE(shown("AdScreen"));
        ASSERT_NO_FATAL_FAILURE(close());
        ASSERT_TRUE(waitFor([&] { return !shown("AdScreen") && !sc::AdService::isShowing(); }, kSecond))
            << "the ad screen stays";
        frames(kSecond / 2);
    }

    float videoSeconds() const { return sc::AdService::settings().rewardedDuration; }
};

TEST_F(PlayerRewardedVideoTest, WatchedToTheEndPaysClosedEarlyPaysNothingAndLaterVideosWorkAsWell) {
    if (!launch()) GTEST_SKIP() << noWindow;
    ASSERT_NO_FATAL_FAILURE(attachPad());
    ASSERT_NO_FATAL_FAILURE(openTheGarage());
    const int start = game::StoreManager::GetCoins();

    // To the end, closed by the mouse.
    ASSERT_NO_FATAL_FAILURE(startVideo());
    ASSERT_NO_FATAL_FAILURE(watchThenClose(videoSeconds() + 0.5f, [&] { clickDrawn(kAdClose); }));
    EXPECT_EQ(game::StoreManager::GetCoins(), start + kVideoCoins);

    // Early, by the mouse: nothing.
    ASSERT_NO_FATAL_FAILURE(startVideo());
    ASSERT_NO_FATAL_FAILURE(watchThenClose(1.0f, [&] { clickDrawn(kAdClose); }));
    EXPECT_EQ(game::StoreManager::GetCoins(), start + kVideoCoins);

    // Early, by Escape: nothing, and the garage under it did not take the Escape.
    ASSERT_NO_FATAL_FAILURE(startVideo());
    ASSERT_NO_FATAL_FAILURE(watchThenClose(1.0f, [&] { key("escape"); }));
    EXPECT_EQ(game::StoreManager::GetCoins(), start + kVideoCoins);
    EXPECT_TRUE(shown("Canvas/Garage"));

    // To the end, closed by pad B.
    ASSERT_NO_FATAL_FAILURE(startVideo());
    ASSERT_NO_FATAL_FAILURE(watchThenClose(videoSeconds() + 0.5f, [&] { padButton("b"); }));
    EXPECT_EQ(game::StoreManager::GetCoins(), start + 2 * kVideoCoins);
    EXPECT_TRUE(shown("Canvas/Garage"));
}

}  // namespace
