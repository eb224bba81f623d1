// The end of a run: the first result screen to open ends it for good (no resume, no second
// result screen, no second payout), and on the crash, level fail and level complete screens
// Escape and the pad's B are the screen's own back button, never the pause.
#include <gtest/gtest.h>

#include <ostream>

#include "game/progress/StoreManager.h"
#include "platform/ads/AdService.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "tests/game/screens/ScreenFixture.h"

namespace game::test {
namespace {

const std::string kCrash = "Canvas/Crash";
const std::string kFail = "Canvas/LevelFail";
const std::string kComplete = "Canvas/LevelComplete";
const std::string kPause = "Canvas/Pause";

class RunEndTest : public ScreenFixture {
  protected:
    void startWithKeys(int levelNumber = 2) {
        startLevel(levelNumber);
        input = &runtime->addSubsystem<sc::InputSystem>(runtime->project());
        runtime->sceneLoaded.add([this](const std::string& scene) { loads.push_back(scene); });
    }
    void press(sc::InputEvent::Type down, sc::InputEvent::Type up, const std::string& key) {
        input->push({down, key});
        frames(1);
        input->push({up, key});
        frames(1);
    }
    void key(const std::string& name) {
        press(sc::InputEvent::Type::KeyDown, sc::InputEvent::Type::KeyUp, name);
    }
    void pad(const std::string& name) {
        press(sc::InputEvent::Type::PadButtonDown, sc::InputEvent::Type::PadButtonUp, name);
    }
    // The interstitial a screen asked for holds every key until it has closed.
    void waitForAds() {
        for (int i = 0; i < 35 * 5 && sc::AdService::isShowing(); ++i)
            frames(1);
        ASSERT_FALSE(sc::AdService::isShowing());
    }
    // A crash past a save point, as the truck's scheduled call opens the screen.
    void crash() {
        level().isCrashed = true;
        call("crashPage", "Open");
    }

    sc::InputSystem* input = nullptr;
    std::vector<std::string> loads;
};

TEST_F(RunEndTest, ClosingTheCrashScreenWhileTheResumeVideoPlaysEndsTheRun) {
    StoreManager::AddCoins(300);
    startWithKeys();
    TruckController* wreck = &truck();
    crash();
    ASSERT_TRUE(click(kCrash + "/WatchResume"));
    runFor(kRewardedSeconds * 0.5f);
    ASSERT_TRUE(click(kCrash + "/Close"));
    ASSERT_TRUE(active(kFail));
    watchVideo();

    EXPECT_FALSE(logged("gamePlayHander resumeLevel selectedCarIndex=0"));
    EXPECT_EQ(&truck(), wreck) << "no fresh truck under the level fail screen";
    EXPECT_TRUE(level().isCrashed);
    EXPECT_TRUE(active(kFail));
    EXPECT_FALSE(active(kCrash));
    EXPECT_EQ(ads().rewardnum, 0);

    call("LevelComplete", "Open");  // the run reaching its destination after all
    EXPECT_FALSE(active(kComplete));
    EXPECT_EQ(StoreManager::GetCoins(), 300);
}

TEST_F(RunEndTest, ACompletedRunPaysOnceAndNeverFailsAfterwards) {
    startWithKeys(2);
    call("LevelComplete", "Open");
    ASSERT_EQ(StoreManager::GetCoins(), 2000);
    const int interstitials = loggedCount("Ad Show");
    call("LevelComplete", "Open");
    call("LevelFail", "Open");  // a crash during the arrival run
    call("crashPage", "Open");
    EXPECT_EQ(StoreManager::GetCoins(), 2000);
    EXPECT_FALSE(active(kFail));
    EXPECT_FALSE(active(kCrash));
    EXPECT_EQ(loggedCount("Ad Show"), interstitials);
}

TEST_F(RunEndTest, TheFailScreenOfThePauseScreensHomeButtonEndsTheRun) {
    startWithKeys(2);
    ASSERT_TRUE(click("Canvas/Hud/PauseButton"));
    ASSERT_TRUE(click(kPause + "/Home"));
    ASSERT_TRUE(active(kFail));
    EXPECT_TRUE(level().isRunOver);
    call("LevelFail", "Open");
    EXPECT_EQ(loggedCount("Ad Show"), 2) << "pause and fail screen ask once each";
    call("crashPage", "Open");  // the truck crashing under the fail screen
    EXPECT_FALSE(active(kCrash));
    call("LevelComplete", "Open");
    EXPECT_FALSE(active(kComplete));
    EXPECT_EQ(StoreManager::GetCoins(), 0);
    // Escape is the fail screen's home button, whatever lies under it.
    key("escape");
    EXPECT_EQ(loads, std::vector<std::string>{"Menu_New"});
}

struct BackCase {
    const char* name;
    bool pad;  // pad B, else Escape
};

std::ostream& operator<<(std::ostream& out, const BackCase& c) {
    return out << c.name;
}

class ScreenBackTest : public RunEndTest, public ::testing::WithParamInterface<BackCase> {
  protected:
    void back() {
        if (GetParam().pad)
            pad("b");
        else
            key("escape");
    }
};

TEST_P(ScreenBackTest, OnTheCrashScreenBackIsItsCloseButton) {
    startWithKeys();
    crash();
    back();
    EXPECT_FALSE(active(kCrash));
    EXPECT_TRUE(active(kFail)) << "closed without a video: the level fail screen";
    EXPECT_TRUE(loads.empty()) << "the press that closed the crash screen is not the fail screen's too";
    EXPECT_FALSE(active(kPause));
    ASSERT_NO_FATAL_FAILURE(waitForAds());
    back();
    EXPECT_EQ(loads, std::vector<std::string>{"Menu_New"});
}

TEST_P(ScreenBackTest, OnTheResultScreensBackIsTheHomeButton) {
    for (const std::string& screen : {kFail, kComplete}) {
        SCOPED_TRACE(screen);
        loads.clear();
        startWithKeys();
        call(screen == kFail ? "LevelFail" : "LevelComplete", "Open");
        input->push({GetParam().pad ? sc::InputEvent::Type::PadButtonDown : sc::InputEvent::Type::KeyDown,
                     GetParam().pad ? "b" : "escape"});
        frames(1);  // the menu loads at the end of this frame
        EXPECT_EQ(sc::Time::timeScale(), 1.0f) << "no pause";
        EXPECT_EQ(loads, std::vector<std::string>{"Menu_New"});
        EXPECT_FALSE(gamePlayHandler::cameFromLvlComplete) << "home, not next or replay";
    }
}

TEST_P(ScreenBackTest, ThePauseScreenClosesOnBack) {
    startWithKeys();
    pad("start");
    ASSERT_TRUE(active(kPause));
    ASSERT_NO_FATAL_FAILURE(waitForAds());
    back();
    EXPECT_FALSE(active(kPause));
    EXPECT_EQ(sc::Time::timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Keys, ScreenBackTest,
                         ::testing::Values(BackCase{"Escape", false}, BackCase{"PadB", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunEndTest, StartOnTheCrashAndResultScreensOpensNoPause) {
    startWithKeys();
    crash();
    pad("start");
    EXPECT_FALSE(active(kPause));
    EXPECT_TRUE(active(kCrash));
    const int interstitials = loggedCount("Ad Show");
    call("crashPage", "Close");
    pad("start");
    EXPECT_FALSE(active(kPause));
    EXPECT_EQ(sc::Time::timeScale(), 1.0f);
    EXPECT_EQ(loggedCount("Ad Show"), interstitials + 1) << "only the fail screen's own";
}

}  // namespace
}  // namespace game::test
