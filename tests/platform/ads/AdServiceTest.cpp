// Every path of an ad through the local provider, driven by headless frames of 1/35 s:
// 35 frames are one second, a 3 s interstitial is 105 frames, a 5 s rewarded video 175.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AdFixture.h"

using namespace sc;
using sc::test::AdFixture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class AdServiceTest : public AdFixture {};

TEST_F(AdServiceTest, RewardedVideoPlaysToItsEndAndPaysExactlyOnce) {
    AdService::init(settings(AdMode::Always));
    AdService::loadRewarded();
    EXPECT_FALSE(AdService::isRewardedReady());
    // 18 frames are 0.514 s, the first whole frame after the 0.5 s delay; 17 would be 0.486 s.
    frames(18);  // past the 0.5 s load delay
    EXPECT_TRUE(AdService::isRewardedReady());
    EXPECT_THAT(recorder->take(), ElementsAre("rewarded loaded", "rewarded available"));

    ASSERT_TRUE(AdService::showRewarded());
    EXPECT_TRUE(AdService::isShowing());
    EXPECT_FALSE(AdService::isRewardedReady());
    // Showing changes the state at once, while the events are queued and raised by the next frame.
    // A handler therefore does not run inside the call that asked for the ad.
    EXPECT_THAT(recorder->take(), IsEmpty()) << "events wait for the frame";
    frames(1);
    EXPECT_THAT(recorder->take(), ElementsAre("rewarded unavailable", "rewarded shown"));

    // With the frame above this makes 174 of the 175 frames, 4.97 s. The single frame that follows
    // reaches 5 s, and the automatic close pays the reward and closes in that same frame.
    frames(173);
    EXPECT_THAT(recorder->take(), IsEmpty()) << "the video has not ended yet";
    EXPECT_TRUE(AdService::isShowing());
    frames(1);
    EXPECT_THAT(recorder->take(), ElementsAre("rewarded earned 1 reward at default", "rewarded closed"));
    EXPECT_FALSE(AdService::isShowing());

    // Ten quiet seconds show that nothing is paid a second time and that no new video is
    // requested.
    frames(35 * 10);
    EXPECT_THAT(recorder->take(), IsEmpty());
}

TEST_F(AdServiceTest, InterstitialIsShownCountsDownAndCloses) {
    AdService::init(settings(AdMode::Always));
    AdService::loadInterstitial();
    frames(17);
    EXPECT_FALSE(AdService::isInterstitialReady()) << "0.49 s of a 0.5 s load delay";
    frames(1);
    ASSERT_TRUE(AdService::isInterstitialReady());

    ASSERT_TRUE(AdService::showInterstitial());
    // 104 frames are 2.97 s, one frame short of the end. The next one closes the ad without a
    // press because the fixture turns autoClose on.
    frames(104);
    EXPECT_TRUE(AdService::isShowing());
    EXPECT_FALSE(AdService::pressClose()) << "closable only after 3 s";
    frames(1);
    EXPECT_FALSE(AdService::isShowing());
    EXPECT_THAT(recorder->take(),
                ElementsAre("interstitial loaded", "interstitial shown", "interstitial closed"));
}

TEST_F(AdServiceTest, WithoutAutoCloseThePanelWaitsForTheCloseButton) {
    AdSettings s = settings(AdMode::Always);
    s.autoClose = false;
    AdService::init(s);
    AdService::loadRewarded();
    frames(18);
    ASSERT_TRUE(AdService::showRewarded());
    frames(100);
    EXPECT_FALSE(AdService::pressClose());
    // 100 + 75 = 175 frames, exactly the length of the video. With autoClose off, reaching the end
    // neither pays nor closes.
    frames(75);
    EXPECT_EQ(recorder->count("rewarded earned"), 0) << "earned at the end, collected by the close button";
    EXPECT_EQ(recorder->count("rewarded closed"), 0);

    frames(35 * 20);
    EXPECT_TRUE(AdService::isShowing()) << "a person has to close it";
    EXPECT_TRUE(AdService::pressClose());
    EXPECT_FALSE(AdService::pressClose()) << "already closed";
    // pressClose takes the ad down at once, but the reward and the close reach the recorder with
    // this frame.
    frames(1);
    EXPECT_EQ(recorder->count("rewarded closed"), 1);
    EXPECT_EQ(recorder->count("rewarded earned"), 1);
}

TEST_F(AdServiceTest, EarlyCloseModeClosesTheRewardedVideoWithoutReward) {
    AdService::init(settings(AdMode::EarlyClose));
    AdService::loadRewarded();
    frames(18);
    ASSERT_TRUE(AdService::showRewarded());
    // 3 s are past the middle of the video at 2.5 s, where this mode closes it, and well before
    // its end.
    frames(35 * 3);
    EXPECT_FALSE(AdService::isShowing()) << "closed half way through the 5 s video";
    // Runs far beyond the 5 s the video would have lasted, so a reward still counting down would
    // appear in the list.
    frames(35 * 10);
    EXPECT_THAT(recorder->take(), ElementsAre("rewarded loaded", "rewarded available", "rewarded unavailable",
                                              "rewarded shown", "rewarded closed"));
}

TEST_F(AdServiceTest, EarlyCloseModeStillPlaysInterstitialsToTheirEnd) {
    AdService::init(settings(AdMode::EarlyClose));
    AdService::loadInterstitial();
    frames(18);
    ASSERT_TRUE(AdService::showInterstitial());
    frames(104);
    EXPECT_TRUE(AdService::isShowing());
    frames(1);
    EXPECT_FALSE(AdService::isShowing());
}

TEST_F(AdServiceTest, SkippingARewardedVideoClosesItWithoutReward) {
    AdService::init(settings(AdMode::Always));
    AdService::loadRewarded();
    AdService::loadInterstitial();
    frames(18);
    ASSERT_TRUE(AdService::showInterstitial());
    // The interstitial is 0 s old here, short of the 2 s after which it offers a skip, so the
    // press is refused.
    EXPECT_FALSE(AdService::pressSkip()) << "interstitials have no skip";
    // Lets the interstitial run its 3 s and close itself; while it is up, the video below would be
    // refused.
    frames(105);

    ASSERT_TRUE(AdService::showRewarded());
    frames(35);
    EXPECT_TRUE(AdService::pressSkip());
    EXPECT_FALSE(AdService::isShowing());
    frames(35 * 10);
    EXPECT_EQ(recorder->count("rewarded closed"), 1);
    EXPECT_EQ(recorder->count("rewarded earned"), 0);
}

TEST_F(AdServiceTest, NeverModeFailsEveryLoadAndEveryShow) {
    AdService::init(settings(AdMode::Never));
    AdService::loadInterstitial();
    AdService::loadRewarded();
    // Both loads fail only once their delay is over, in the order they were requested.
    frames(35);
    EXPECT_FALSE(AdService::isInterstitialReady());
    EXPECT_FALSE(AdService::isRewardedReady());
    EXPECT_THAT(recorder->take(),
                ElementsAre("interstitial load failed: no fill", "rewarded load failed: no fill"));

    // A refused show answers false at once, and the event with the reason follows in the next
    // frame. The reason is "not ready", since the failed load left nothing to show.
    EXPECT_FALSE(AdService::showInterstitial());
    EXPECT_FALSE(AdService::showRewarded());
    EXPECT_FALSE(AdService::isShowing());
    EXPECT_FALSE(AdService::panel().visible);
    frames(1);
    EXPECT_THAT(recorder->take(),
                ElementsAre("interstitial show failed: not ready", "rewarded show failed: not ready"));
}

TEST_F(AdServiceTest, SlowModeIsNotReadyUntilItsLongDelayHasPassed) {
    AdSettings s = settings(AdMode::Slow);
    s.slowLoadDelay = 8;
    AdService::init(s);
    AdService::loadInterstitial();
    // 279 of 280 frames, so the ad must still be loading one frame before its 8 s are over.
    frames(35 * 8 - 1);
    EXPECT_FALSE(AdService::isInterstitialReady());
    EXPECT_THAT(recorder->take(), IsEmpty());
    frames(1);
    EXPECT_TRUE(AdService::isInterstitialReady());
    EXPECT_THAT(recorder->take(), ElementsAre("interstitial loaded"));
}

TEST_F(AdServiceTest, FlakyModeFailsEveryOtherRequest) {
    AdService::init(settings(AdMode::Flaky));
    std::vector<bool> filled;
    for (int request = 0; request < 4; ++request) {
        AdService::loadInterstitial();
        frames(35);
        filled.push_back(AdService::isInterstitialReady());
        // Only a filled request can be shown. 4 s let the 3 s ad play and close, so the next load
        // meets neither a ready ad nor one on screen and counts as a new request.
        if (AdService::showInterstitial()) frames(35 * 4);
    }
    EXPECT_THAT(filled, ElementsAre(true, false, true, false));
    EXPECT_EQ(recorder->count("interstitial closed"), 2);
}

TEST_F(AdServiceTest, LoadingWhileLoadingOrReadyIsOneRequest) {
    // Flaky mode is what reveals extra requests: if one of the repeated calls counted, it would be
    // the second request and fail.
    AdService::init(settings(AdMode::Flaky));
    AdService::loadInterstitial();
    // 5 frames are 0.14 s, so the next call falls in the middle of the load; the one after it
    // comes when the ad is ready.
    frames(5);
    AdService::loadInterstitial();
    frames(30);
    AdService::loadInterstitial();
    frames(35);
    EXPECT_TRUE(AdService::isInterstitialReady()) << "the extra calls did not count as failing requests";
    EXPECT_EQ(recorder->count("interstitial loaded"), 1);
}

TEST_F(AdServiceTest, EventsArriveWhileTheGameIsPaused) {
    // Stops game time before anything starts, so the load delay, the countdown and the delivery of
    // events all have to run on frame time.
    runtime.clock().timeScale = 0;
    AdService::init(settings(AdMode::Always));
    AdService::loadRewarded();
    frames(18);
    ASSERT_TRUE(AdService::showRewarded());
    frames(175);
    EXPECT_EQ(recorder->count("rewarded earned"), 1);
    EXPECT_EQ(recorder->count("rewarded closed"), 1);
    EXPECT_EQ(runtime.clock().time, 0.0) << "game time stood still all along";
}

TEST_F(AdServiceTest, ShowingWhileAnAdIsOnScreenFails) {
    AdService::init(settings(AdMode::Always));
    AdService::loadInterstitial();
    AdService::loadRewarded();
    frames(18);
    // Throws away the lines about loading, so the list below holds only what the two shows caused.
    recorder->take();
    ASSERT_TRUE(AdService::showInterstitial());
    EXPECT_FALSE(AdService::showRewarded());
    EXPECT_TRUE(AdService::isRewardedReady()) << "the refused video stays loaded";
    frames(1);
    EXPECT_THAT(recorder->take(),
                ElementsAre("interstitial shown", "rewarded show failed: another ad is showing"));
}

TEST_F(AdServiceTest, BeforeInitNothingLoadsOrShows) {
    AdService::loadInterstitial();
    EXPECT_FALSE(AdService::showInterstitial());
    EXPECT_FALSE(AdService::showRewarded());
    EXPECT_FALSE(AdService::isShowing());
    EXPECT_FALSE(AdService::pressSkip());
    frames(35);
    // Loading before init leaves no line at all, while each refused show is still reported with
    // its reason.
    EXPECT_THAT(recorder->take(), ElementsAre("interstitial show failed: not initialised",
                                              "rewarded show failed: not initialised"));
}

TEST_F(AdServiceTest, RewardedVideosKeepLoadingThemselvesWhenAsked) {
    AdSettings s = settings(AdMode::Flaky);
    s.autoLoadRewarded = true;
    s.retryDelay = 5;
    AdService::init(s);
    frames(18);
    ASSERT_TRUE(AdService::isRewardedReady()) << "loaded at init without a request";
    ASSERT_TRUE(AdService::showRewarded());
    // Plays the first video to its automatic close. A new load then follows without a request from
    // the test.
    frames(175);
    EXPECT_EQ(recorder->count("rewarded closed"), 1);
    frames(18);
    EXPECT_EQ(recorder->count("rewarded load failed"), 1) << "the second request of flaky mode fails";
    // Waits out the retry delay of 5 s after the failure. The third request goes out around here
    // and needs another 0.5 s to load.
    frames(35 * 5);
    EXPECT_FALSE(AdService::isRewardedReady()) << "the retry has only just been sent";
    frames(18);
    EXPECT_TRUE(AdService::isRewardedReady()) << "retried after 5 s, loaded 0.5 s later";
    EXPECT_EQ(recorder->count("rewarded load failed"), 1);
}

TEST_F(AdServiceTest, TheAppInTheBackgroundHoldsTheCountdown) {
    AdService::init(settings(AdMode::Always));
    AdService::loadRewarded();
    frames(18);
    ASSERT_TRUE(AdService::showRewarded());
    frames(35);
    AdService::setAppPaused(true);
    // Twice the length of the video: if the countdown went on in the background, the ad would be
    // over by now.
    frames(35 * 10);
    EXPECT_TRUE(AdService::isShowing());
    EXPECT_EQ(recorder->count("rewarded earned"), 0);
    AdService::setAppPaused(false);
    // 35 frames before the pause and 140 after it make the 175 of a full video, so the ten seconds
    // between them count for nothing.
    frames(140);
    EXPECT_EQ(recorder->count("rewarded earned"), 1);
}

TEST_F(AdServiceTest, AHandlerMayStartTheServiceOverWhileEventsAreRaised) {
    AdService::init(settings(AdMode::Always));
    int closedAfterRestart = 0;
    // Starts the service over from inside one of its own events. The reward and the close are
    // raised in the same frame, so the close is still waiting when init runs, and the list being
    // delivered must survive the restart.
    AdService::rewardedEarned.add([](const AdReward&) { AdService::init(settings(AdMode::Never)); });
    // Added before the restart and counted after it, so this also shows that init keeps the
    // handlers already subscribed.
    AdService::rewardedClosed.add([&] { ++closedAfterRestart; });
    AdService::loadRewarded();
    frames(18);
    ASSERT_TRUE(AdService::showRewarded());
    frames(175);
    EXPECT_EQ(recorder->count("rewarded earned"), 1);
    EXPECT_EQ(closedAfterRestart, 1) << "the batch being raised is delivered in full";
    EXPECT_FALSE(AdService::isShowing());
    // The new settings are in force, so the restart took effect and was not undone by the rest of
    // the batch.
    EXPECT_EQ(AdService::settings().mode, AdMode::Never);
}

}  // namespace
