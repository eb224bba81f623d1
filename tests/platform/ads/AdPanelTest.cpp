// The panel as the ad screen shows it, and both ways of closing it, through the provider itself
// with time moved by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ads/AdService.h"
#include "platform/ads/LocalAdProvider.h"

using namespace sc;

namespace {

// Without a load delay a step of 0 s is enough to make a requested ad ready, and without automatic
// loading the only rewarded videos are those a test asks for.
AdSettings manualSettings() {
    AdSettings s;
    s.autoLoadRewarded = false;
    s.loadDelay = 0;
    return s;
}

// A provider with an ad of `kind` on screen.
LocalAdProvider showing(AdKind kind) {
    LocalAdProvider provider(manualSettings());
    provider.load(kind);
    provider.advance(0);
    // EXPECT and not ASSERT: the fatal form returns without a value, which does not compile in a
    // function that returns a provider.
    EXPECT_TRUE(provider.show(kind));
    return provider;
}

TEST(AdPanelTest, NothingIsDrawnWithoutAnAd) {
    LocalAdProvider provider(manualSettings());
    EXPECT_FALSE(provider.panel().visible);
    EXPECT_FALSE(provider.pressSkip());
    EXPECT_FALSE(provider.pressClose());
}

TEST(AdPanelTest, InterstitialPanelCountsDownOffersSkipAfterTwoSecondsThenClose) {
    LocalAdProvider provider = showing(AdKind::Interstitial);
    // 1.25 s into the ad: 3 - 1.25 = 1.75 s are left, and 2 - 1.25 = 0.75 s remain until the skip.
    provider.advance(1.25f);
    AdPanel p = provider.panel();
    EXPECT_TRUE(p.visible);
    EXPECT_EQ(p.kind, AdKind::Interstitial);
    EXPECT_EQ(p.title, "Advertisement");
    EXPECT_FLOAT_EQ(p.duration, 3.0f);
    EXPECT_NEAR(p.secondsLeft, 1.75f, 1e-5f);
    EXPECT_NEAR(p.secondsToSkip, 0.75f, 1e-5f);
    EXPECT_FALSE(p.closable);
    EXPECT_FALSE(p.skippable);

    // The steps add up to exactly 2 s and then 3 s, since 1.25, 0.75 and 1 have exact float
    // values. Both limits are therefore tested as inclusive.
    provider.advance(0.75f);
    p = provider.panel();
    EXPECT_TRUE(p.skippable) << "2 s in";
    EXPECT_EQ(p.secondsToSkip, 0.0f);
    EXPECT_FALSE(p.closable);

    provider.advance(1.0f);
    p = provider.panel();
    EXPECT_TRUE(p.visible) << "closable, but nobody closed it";
    EXPECT_EQ(p.secondsLeft, 0.0f);
    EXPECT_TRUE(p.closable);
    // At the end the skip offer gives way to the close offer; the panel does not make both at
    // once.
    EXPECT_FALSE(p.skippable);
}

TEST(AdPanelTest, RewardedPanelOffersSkipOnlyWhileTheVideoRuns) {
    LocalAdProvider provider = showing(AdKind::Rewarded);
    AdPanel p = provider.panel();
    EXPECT_TRUE(p.skippable) << "a rewarded video may be closed at once";
    provider.advance(2);
    p = provider.panel();
    EXPECT_EQ(p.kind, AdKind::Rewarded);
    EXPECT_FLOAT_EQ(p.duration, 5.0f);
    EXPECT_NEAR(p.secondsLeft, 3.0f, 1e-5f);
    EXPECT_TRUE(p.skippable);
    EXPECT_FALSE(p.closable);

    // Brings the video to exactly 5 s, where leaving early stops being possible and closing
    // begins.
    provider.advance(3);
    p = provider.panel();
    EXPECT_FALSE(p.skippable);
    EXPECT_TRUE(p.closable);
}

// One press at one moment. closes is the result expected from the press and, negated, whether the
// ad is still up afterwards.
struct PressCase {
    const char* name;
    AdKind kind;
    float watched;  // s of the ad before the press
    bool close;     // pressClose, else pressSkip
    bool closes;
};

class AdPanelPressTest : public ::testing::TestWithParam<PressCase> {};

TEST_P(AdPanelPressTest, EachWayOutWorksOnlyWhenThePanelOffersIt) {
    const PressCase& c = GetParam();
    LocalAdProvider provider = showing(c.kind);
    provider.advance(c.watched);
    EXPECT_EQ(c.close ? provider.pressClose() : provider.pressSkip(), c.closes);
    EXPECT_EQ(provider.isShowing(), !c.closes);
}

// The times sit on both sides of each limit: 1.9 and 2.0 s for the interstitial's skip, 2.9 and
// 3.0 s for its end, 4.9 and 5.0 s for the end of the video. The names become part of the test
// names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdPanelPressTest,
    ::testing::Values(PressCase{"CloseDuringCountdown", AdKind::Interstitial, 2.9f, true, false},
                      PressCase{"CloseAfterCountdown", AdKind::Interstitial, 3.0f, true, true},
                      PressCase{"SkipBeforeTwoSeconds", AdKind::Interstitial, 1.9f, false, false},
                      PressCase{"SkipAfterTwoSeconds", AdKind::Interstitial, 2.0f, false, true},
                      PressCase{"SkipAfterInterstitial", AdKind::Interstitial, 3.0f, false, false},
                      PressCase{"SkipDuringVideo", AdKind::Rewarded, 0.0f, false, true},
                      PressCase{"CloseDuringVideo", AdKind::Rewarded, 4.9f, true, false},
                      PressCase{"SkipAfterVideo", AdKind::Rewarded, 5.0f, false, false},
                      PressCase{"CloseAfterVideo", AdKind::Rewarded, 5.0f, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdPanelTest, OnlyAVideoPlayedToItsEndPaysAndOnlyAsItCloses) {
    std::vector<AdEvent> events;
    // Captures the list by reference, so each call counts what has been collected by then.
    auto earned = [&] {
        return std::count_if(events.begin(), events.end(),
                             [](const AdEvent& e) { return e.type == AdEventType::RewardedEarned; });
    };

    LocalAdProvider skipped = showing(AdKind::Rewarded);
    skipped.advance(4.9f);
    EXPECT_TRUE(skipped.pressSkip());
    skipped.takeEvents(events);
    EXPECT_EQ(earned(), 0);

    // Keeps the events of the skipped video out of the counts for the watched one.
    events.clear();
    LocalAdProvider watched = showing(AdKind::Rewarded);
    watched.advance(5);
    watched.takeEvents(events);
    EXPECT_EQ(earned(), 0) << "earned, and collected by the close button";
    watched.advance(30);
    EXPECT_TRUE(watched.pressClose());
    // The second press is refused, so a double click cannot collect the reward twice.
    EXPECT_FALSE(watched.pressClose());
    watched.takeEvents(events);
    EXPECT_EQ(earned(), 1);
    // Must stop the test on failure: with fewer than two events, size() - 2 would wrap round and
    // index far outside the vector.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2].type, AdEventType::RewardedEarned) << "the reward before the close";
    EXPECT_EQ(events.back().type, AdEventType::RewardedClosed);
}

TEST(AdPanelTest, TheRewardIsNamedAsThePanelIsReadAndForgottenWithTheVideo) {
    LocalAdProvider provider = showing(AdKind::Rewarded);
    EXPECT_EQ(provider.panel().reward, "");
    std::string pending = "+2500 coins";
    // The provider is given a function and not a text, and asks it again on each reading of the
    // panel. The lambda refers to pending, so pending has to live as long as the panel may be
    // read.
    provider.nameReward([&pending] { return pending; });
    EXPECT_EQ(provider.panel().reward, "+2500 coins");
    pending = "resume the run";  // the requester settles its reward after asking
    EXPECT_EQ(provider.panel().reward, "resume the run");

    // Closing the video must also drop its naming function; otherwise the next video would still
    // promise "resume the run".
    provider.pressSkip();
    provider.load(AdKind::Rewarded);
    provider.advance(0);
    ASSERT_TRUE(provider.show(AdKind::Rewarded));
    EXPECT_EQ(provider.panel().reward, "") << "the next video names its own";

    LocalAdProvider interstitial = showing(AdKind::Interstitial);
    interstitial.nameReward([] { return std::string("+2500 coins"); });
    EXPECT_EQ(interstitial.panel().reward, "") << "an interstitial pays nothing";
}

}  // namespace
