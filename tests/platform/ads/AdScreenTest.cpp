// The ad screen as a player meets it: pointer presses at the close button's drawn place, keys and
// pad buttons pushed into the input module, frames of 1/35 s. A 3 s interstitial may be skipped
// after 2 s; a 5 s rewarded video may be closed at any time but pays only once watched to its end.
#include <gtest/gtest.h>

#include "AdScreenFixture.h"
#include "platform/audio/AudioEngine.h"

using namespace sc;
using sc::test::AdScreenFixture;
using Type = InputEvent::Type;

namespace {

// Gives the plain tests their own suite. The key and window tests derive from the fixture
// separately because they need a parameter as well.
class AdScreenTest : public AdScreenFixture {};

TEST_F(AdScreenTest, TheScreenGoesUpOverEverythingAndTakesEveryPress) {
    EXPECT_FALSE(screenUp());
    showAd(AdKind::Interstitial);
    ASSERT_TRUE(screenUp());
    const SceneObject* root = runtime.Find("AdScreen");
    // 20 is the sorting order the fixture gives the game's canvas, so the ad has to lie above it.
    EXPECT_GT(root->GetComponent<Canvas>()->sortingOrder, 20);
    EXPECT_TRUE(runtime.isKept(root));
    EXPECT_EQ(text("Title"), "Advertisement");
    EXPECT_EQ(text("Kind"), "Interstitial");

    // Corners, edges and the middle of the window, and the close button while it is not live.
    for (Vec2 at : {Vec2(1, 1), Vec2(639, 1), Vec2(1, 359), Vec2(639, 359), Vec2(320, 180), Vec2(320, 5)})
        clickAt(at);
    clickClose();
    EXPECT_TRUE(AdService::isShowing());
    EXPECT_EQ(probe->clicks, 0) << "no press reached the game under the ad";

    // The seven refused clicks took 14 frames, about 0.4 s; with 3 s more the ad is past its end.
    // The button that was dead before now closes it.
    seconds(3);
    clickClose();
    EXPECT_FALSE(AdService::isShowing());
    EXPECT_FALSE(screenUp());
    clickAt({320, 180});
    EXPECT_EQ(probe->clicks, 1) << "the game has its pointer back";
}

TEST_F(AdScreenTest, InterstitialCountsDownAndMayBeSkippedAfterTwoSeconds) {
    showAd(AdKind::Interstitial);
    // The texts round up. One frame in, about 2.97 s are left and read as 3; further down, a
    // little under 1.5 s are left and read as 2, where rounding to the nearest would give 1.
    EXPECT_EQ(text("Countdown"), "Ends in 3 s");
    EXPECT_EQ(text("Notice"), "Skip in 2 s");
    EXPECT_EQ(text("Close/Label"), "SKIP");
    EXPECT_FALSE(closeLive());

    seconds(1.5f);
    EXPECT_EQ(text("Countdown"), "Ends in 2 s");
    clickClose();  // 1.5 to 1.55 s in
    EXPECT_TRUE(AdService::isShowing()) << "too early to skip";

    // 53 frames, 2 for the refused click and 18 more make at least 73 frames, about 2.09 s, which
    // is past the 2 s delay.
    seconds(0.5f);
    EXPECT_TRUE(closeLive());
    EXPECT_EQ(text("Notice"), "You may skip it now");
    clickClose();
    EXPECT_FALSE(AdService::isShowing());
    // The ad is gone at once, but its event may be raised only in the following frame, so one more
    // is run before counting.
    frames(1);
    EXPECT_EQ(recorder->count("interstitial closed"), 1);
}

TEST_F(AdScreenTest, ARewardedVideoClosedEarlyPaysNothingAndSaysSoFirst) {
    showAd(AdKind::Rewarded);
    AdService::nameReward([] { return std::string("+2500 coins"); });
    // The reward is named after the screen went up, so a frame has to pass before the text can
    // show it.
    frames(1);
    EXPECT_EQ(text("Kind"), "Rewarded video");
    EXPECT_EQ(text("Reward"), "Reward: +2500 coins");
    EXPECT_EQ(text("Countdown"), "Ends in 5 s");
    EXPECT_EQ(text("Notice"), "Close now and lose the reward");
    EXPECT_TRUE(closeLive()) << "a rewarded video may be closed at any time";

    // About 4.6 s in when the click lands: late, but still short of the 5 s that earn the reward.
    seconds(4.5f);
    clickClose();
    EXPECT_FALSE(AdService::isShowing());
    // Leaves time for a reward that arrives late, so the count of 0 means none was paid.
    seconds(2);
    EXPECT_EQ(recorder->count("rewarded earned"), 0);
    EXPECT_EQ(recorder->count("rewarded closed"), 1);
}

TEST_F(AdScreenTest, AWatchedVideoPaysOnceWhenClosedAndTheNextVideoWorksToo) {
    showAd(AdKind::Rewarded);
    seconds(5);
    EXPECT_EQ(text("Countdown"), "The ad has ended");
    EXPECT_EQ(text("Notice"), "Reward earned! Close collects it");
    seconds(3);
    EXPECT_TRUE(AdService::isShowing()) << "it waits for the player";
    EXPECT_EQ(recorder->count("rewarded earned"), 0);
    // Read once while the button is drawn. After the first click the screen is gone, and looking
    // the place up again would fail the test.
    const Vec2 close = drawnAt(std::string(AdScreen::kClosePath));
    clickAt(close);
    clickAt(close);  // a second click lands on the game again
    seconds(1);
    EXPECT_EQ(recorder->count("rewarded earned"), 1);
    EXPECT_EQ(probe->clicks, 1);

    showAd(AdKind::Rewarded);
    ASSERT_TRUE(screenUp()) << "a second video in the same session";
    EXPECT_EQ(text("Notice"), "Close now and lose the reward");
    seconds(5);
    // This time the finished video is closed by key, which has to collect the reward just as the
    // click did. The recorder was never emptied, so the total becomes 2.
    pressKey("return");
    seconds(1);
    EXPECT_FALSE(AdService::isShowing());
    EXPECT_EQ(recorder->count("rewarded earned"), 2);
    EXPECT_EQ(recorder->count("rewarded show failed"), 0);
}

// One key or pad button that closes the ad; pad chooses which of the two input paths the press
// takes.
struct KeyCase {
    const char* name;
    bool pad;
    const char* key;
};

// The fixture is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class AdScreenKeyTest : public AdScreenFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(AdScreenKeyTest, EachCloseKeyClosesTheVideoEarly) {
    const KeyCase& c = GetParam();
    showAd(AdKind::Rewarded);
    seconds(1);
    if (c.pad)
        pressPad(c.key);
    else
        pressKey(c.key);
    EXPECT_FALSE(AdService::isShowing());
    seconds(1);
    EXPECT_EQ(recorder->count("rewarded earned"), 0);
    // Counters do not go below 0, so a sum of 0 means that each of the three is 0.
    EXPECT_EQ(probe->escapes + probe->backs + probe->spaces, 0) << "the key stayed with the ad";
}

INSTANTIATE_TEST_SUITE_P(Keys, AdScreenKeyTest,
                         ::testing::Values(KeyCase{"Escape", false, "escape"},
                                           KeyCase{"Return", false, "return"},
                                           KeyCase{"Space", false, "space"}, KeyCase{"PadB", true, "b"},
                                           KeyCase{"PadA", true, "a"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdScreenTest, KeysBeforeTheSkipDelayDoNothing) {
    showAd(AdKind::Interstitial);
    pressKey("escape");
    pressPad("b");
    EXPECT_TRUE(AdService::isShowing());
    // The two refused taps and these 2 s take the ad past its skip delay, so the same pad button
    // now works.
    seconds(2);
    pressPad("b");
    EXPECT_FALSE(AdService::isShowing());
}

TEST_F(AdScreenTest, TheKeyThatAskedForTheAdDoesNotCloseIt) {
    AdService::loadRewarded();
    seconds(0.5f);
    // The probe asks for the video from its own Update, in the frame where Return goes down.
    // Return is also a close key, so without care one press would both open the ad and end it.
    probe->asksOnReturn = true;
    pressKey("return");
    ASSERT_TRUE(screenUp());
    frames(1);
    EXPECT_TRUE(AdService::isShowing()) << "the Return meant for the game stays with the game";
}

TEST_F(AdScreenTest, TheGameSeesNoKeysWhileTheAdShowsAndNoHeldKeyAfterIt) {
    pushKey(Type::KeyDown, "right");
    frames(1);
    ASSERT_EQ(probe->heldRight, 1);
    showAd(AdKind::Rewarded);
    // Taken once the ad is up. While it was loading, Right still reached the game for half a
    // second, so the later checks compare with these values and not with 0.
    const int heldBefore = probe->heldRight;
    const int steeredBefore = probe->steered;

    // A key pressed for the first time under the ad must not move the axis either.
    pushKey(Type::KeyDown, "left");
    frames(10);
    pushKey(Type::KeyUp, "left");
    pressPad("x");
    EXPECT_EQ(probe->heldRight, heldBefore) << "Right reads released while the ad shows";
    EXPECT_EQ(probe->steered, steeredBefore) << "the axis is 0 from the frame after the ad went up";

    seconds(5);
    pushKey(Type::KeyDown, "escape");  // held through the close
    frames(1);
    EXPECT_FALSE(AdService::isShowing());
    // Both keys are still down in these frames. The game must not take them for new presses just
    // because the ad has gone.
    frames(10);
    EXPECT_EQ(probe->escapes, 0) << "the closing Escape never reaches the game (no pause screen)";
    EXPECT_EQ(probe->heldRight, heldBefore) << "Right, held since before the ad, waits to be pressed again";
    EXPECT_EQ(probe->steered, steeredBefore);

    // The releases are what make the next presses count as new ones.
    pushKey(Type::KeyUp, "escape");
    pushKey(Type::KeyUp, "right");
    frames(1);
    pressKey("escape");
    pushKey(Type::KeyDown, "right");
    frames(1);
    EXPECT_EQ(probe->escapes, 1) << "a new press after the ad reaches the game";
    EXPECT_EQ(probe->heldRight, heldBefore + 1);
    EXPECT_EQ(recorder->count("rewarded earned"), 1);
}

TEST_F(AdScreenTest, GameTimeHoldsAndSoundIsLoweredOnlyWhileTheAdShows) {
    // The audio engine is shared by all tests in the process, so it is reset here and again at the
    // end.
    AudioEngine::reset();
    seconds(1);
    const double before = runtime.clock().time;
    showAd(AdKind::Interstitial);
    // Read after the frame that puts the screen up, because showAd first lets half a second of
    // game time pass while the ad loads.
    const double shownAt = runtime.clock().time;
    EXPECT_FLOAT_EQ(AudioEngine::masterGain(), AdSystem::kDuckedGain);

    // The hold must not depend on the time scale: setting it back to 1 under the ad must not start
    // game time again. These 2.5 s stay within the 3 s of the ad.
    runtime.clock().timeScale = 0;  // the game pauses and resumes under the ad
    seconds(1);
    runtime.clock().timeScale = 1;
    seconds(1.5f);
    EXPECT_EQ(runtime.clock().time, shownAt) << "no game time passes while the ad shows";
    EXPECT_GT(shownAt, before);

    seconds(1);
    clickClose();
    EXPECT_FALSE(AdService::isShowing());
    EXPECT_EQ(AudioEngine::masterGain(), 1.0f);
    EXPECT_EQ(runtime.clock().timeScale, 1.0f);
    seconds(1);
    // The closing click spans two frames around the close, hence the tolerance of two frames.
    EXPECT_NEAR(runtime.clock().time - shownAt, 1.0, 2 * kFrame) << "and game time runs again";
    AudioEngine::reset();
}

struct WindowCase {
    const char* name;
    int width;
    int height;
};

class AdScreenFitTest : public AdScreenFixture, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(AdScreenFitTest, TheBackdropCoversTheWindowAndThePanelFitsInIt) {
    const WindowCase& c = GetParam();
    showAd(AdKind::Rewarded);
    // The window changes while the ad is already up, so the layout has to follow and not only fit
    // at the moment of showing.
    resize(c.width, c.height);
    frames(1);
    ui.layout(runtime);
    const Vec2 canvas = Canvas::size();
    const SceneObject* root = runtime.Find("AdScreen");
    bool sawBackdrop = false;
    for (const UiEntry& e : ui.currentLayout().entries()) {
        // Passes over the game's own image, which is 4000 units wide and reaches far beyond the
        // canvas.
        if (&e.canvas->gameObject() != root) continue;
        const UiRect r = e.placement.rect();
        const std::string path = e.graphic->gameObject().path();
        if (path == "AdScreen/Backdrop") {
            sawBackdrop = true;
            // The backdrop may stick out but must leave no gap, while all other parts of the
            // screen have to stay inside the canvas.
            EXPECT_LE(r.x, 0);
            EXPECT_LE(r.y, 0);
            EXPECT_GE(r.x + r.width, canvas.x);
            EXPECT_GE(r.y + r.height, canvas.y);
            continue;
        }
        EXPECT_GE(r.x, 0) << path;
        EXPECT_GE(r.y, 0) << path;
        EXPECT_LE(r.x + r.width, canvas.x) << path;
        EXPECT_LE(r.y + r.height, canvas.y) << path;
    }
    // Without this, a screen that draws no backdrop would pass the loop unnoticed.
    EXPECT_TRUE(sawBackdrop);
    clickClose();
    EXPECT_FALSE(AdService::isShowing()) << "the close button is hit where it is drawn";
}

// Shapes from 4:3 to 32:9, so the panel is tested both where width is scarce and where height is.
INSTANTIATE_TEST_SUITE_P(Windows, AdScreenFitTest,
                         ::testing::Values(WindowCase{"Wide16by9", 640, 360},
                                           WindowCase{"Classic4by3", 1024, 768},
                                           WindowCase{"Ultrawide21by9", 2560, 1080},
                                           WindowCase{"Tall16by10", 640, 400},
                                           WindowCase{"SuperWide32by9", 3840, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
