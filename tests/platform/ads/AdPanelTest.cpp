// The panel as the renderer sees it, and pointer presses on it, through the provider itself with
// time moved by hand.
#include <gtest/gtest.h>

#include "platform/ads/AdService.h"
#include "platform/ads/LocalAdProvider.h"

using namespace sc;

namespace {

AdSettings manualSettings() {
    AdSettings s;
    s.autoLoadRewarded = false;
    s.loadDelay = 0;
    return s;
}

Vec2 centreOf(const AdRect& r) {
    return r.min + r.size * 0.5f;
}

// A provider with an ad of `kind` on screen.
LocalAdProvider showing(AdKind kind) {
    LocalAdProvider provider(manualSettings());
    provider.load(kind);
    provider.advance(0);
    EXPECT_TRUE(provider.show(kind));
    return provider;
}

TEST(AdPanelTest, NothingIsDrawnWithoutAnAd) {
    LocalAdProvider provider(manualSettings());
    EXPECT_FALSE(provider.panel().visible);
    EXPECT_FALSE(provider.pointerPressed({960, 540})) << "the game keeps its input";
}

TEST(AdPanelTest, InterstitialPanelCountsDownThenOffersClose) {
    LocalAdProvider provider = showing(AdKind::Interstitial);
    provider.advance(1.25f);
    AdPanel p = provider.panel();
    EXPECT_TRUE(p.visible);
    EXPECT_EQ(p.kind, AdKind::Interstitial);
    EXPECT_EQ(p.title, "Advertisement");
    EXPECT_FLOAT_EQ(p.duration, 3.0f);
    EXPECT_NEAR(p.secondsLeft, 1.75f, 1e-5f);
    EXPECT_FALSE(p.closable);
    EXPECT_FALSE(p.skippable);

    provider.advance(1.75f);
    p = provider.panel();
    EXPECT_TRUE(p.visible) << "closable, but nobody closed it";
    EXPECT_EQ(p.secondsLeft, 0.0f);
    EXPECT_TRUE(p.closable);
}

TEST(AdPanelTest, RewardedPanelOffersSkipOnlyWhileTheVideoRuns) {
    LocalAdProvider provider = showing(AdKind::Rewarded);
    provider.advance(2);
    AdPanel p = provider.panel();
    EXPECT_EQ(p.kind, AdKind::Rewarded);
    EXPECT_FLOAT_EQ(p.duration, 5.0f);
    EXPECT_NEAR(p.secondsLeft, 3.0f, 1e-5f);
    EXPECT_TRUE(p.skippable);
    EXPECT_FALSE(p.closable);

    provider.advance(3);
    p = provider.panel();
    EXPECT_FALSE(p.skippable);
    EXPECT_TRUE(p.closable);
}

TEST(AdPanelTest, ButtonsSitInsideTheCanvasAndApart) {
    const AdPanel p = showing(AdKind::Rewarded).panel();
    for (const AdRect& r : {p.closeButton, p.skipButton}) {
        EXPECT_GT(r.size.x, 0);
        EXPECT_GT(r.size.y, 0);
        EXPECT_GE(r.min.x, 0);
        EXPECT_GE(r.min.y, 0);
        EXPECT_LE(r.min.x + r.size.x, AdPanel::kCanvasWidth);
        EXPECT_LE(r.min.y + r.size.y, AdPanel::kCanvasHeight);
    }
    EXPECT_GT(p.closeButton.min.y, AdPanel::kCanvasHeight / 2) << "close sits in the top half";
    EXPECT_FALSE(p.closeButton.contains(centreOf(p.skipButton)));
    EXPECT_FALSE(p.skipButton.contains(centreOf(p.closeButton)));
}

struct PressCase {
    const char* name;
    AdKind kind;
    float watched;  // s of the ad before the press
    bool onClose;   // else on the skip button's place
    bool stillShowing;
};

class AdPanelPressTest : public ::testing::TestWithParam<PressCase> {};

TEST_P(AdPanelPressTest, EveryPressIsTakenAndOnlyLiveButtonsAct) {
    const PressCase& c = GetParam();
    LocalAdProvider provider = showing(c.kind);
    provider.advance(c.watched);
    const AdPanel p = provider.panel();
    EXPECT_TRUE(provider.pointerPressed(centreOf(c.onClose ? p.closeButton : p.skipButton)));
    EXPECT_EQ(provider.isShowing(), c.stillShowing);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdPanelPressTest,
    ::testing::Values(PressCase{"CloseDuringCountdown", AdKind::Interstitial, 2.9f, true, true},
                      PressCase{"CloseAfterCountdown", AdKind::Interstitial, 3.0f, true, false},
                      PressCase{"SkipPlaceOnInterstitial", AdKind::Interstitial, 1.0f, false, true},
                      PressCase{"SkipDuringVideo", AdKind::Rewarded, 1.0f, false, false},
                      PressCase{"CloseDuringVideo", AdKind::Rewarded, 4.9f, true, true},
                      PressCase{"SkipAfterVideo", AdKind::Rewarded, 5.0f, false, true},
                      PressCase{"CloseAfterVideo", AdKind::Rewarded, 5.0f, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdPanelTest, APressAwayFromTheButtonsIsTakenButChangesNothing) {
    LocalAdProvider provider = showing(AdKind::Interstitial);
    provider.advance(3);
    EXPECT_TRUE(provider.pointerPressed({100, 100}));
    EXPECT_TRUE(provider.isShowing());
}

TEST(AdPanelTest, OnlyAVideoPlayedToItsEndPays) {
    std::vector<AdEvent> events;
    auto earned = [&] {
        return std::count_if(events.begin(), events.end(),
                             [](const AdEvent& e) { return e.type == AdEventType::RewardedEarned; });
    };

    LocalAdProvider skipped = showing(AdKind::Rewarded);
    skipped.advance(4.9f);
    const AdPanel p = skipped.panel();
    skipped.pointerPressed(centreOf(p.skipButton));
    skipped.takeEvents(events);
    EXPECT_EQ(earned(), 0);

    events.clear();
    LocalAdProvider watched = showing(AdKind::Rewarded);
    watched.advance(5);
    watched.pointerPressed(centreOf(watched.panel().closeButton));
    watched.takeEvents(events);
    EXPECT_EQ(earned(), 1);
}

}  // namespace
