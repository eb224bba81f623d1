// A player with only a keyboard, or only a gamepad, through the real window: the same way as the
// mouse player's from a fresh install to level 2 and the next launch's level selection, by
// moving the focus and pressing the focused button. The keys are SDL key events; the pad is a
// virtual controller SDL reports as a game controller. The UI is asked which button has the
// focus only to decide the next press, as a person looks at the highlight.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "WindowSessionFixture.h"
#include "game/gameplay/gamePlayHandler.h"
#include "game/progress/StoreManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Focus.h"

namespace {

constexpr const char* kLevels = "Canvas/LevelSelection/ViewAnchor/LevelsView/Levels";
constexpr int kSecond = sc::test::WindowSessionFixture::kFramesPerSecond;

// The controls of one device, by the window's names for them.
struct Device {
    const char* name;
    bool pad;
    const char* up;
    const char* down;
    const char* left;
    const char* right;
    const char* press;  // the focused button
    const char* back;   // closes an ad
    const char* drive;  // held to drive forward
    const char* tilt;   // answers the tilt hint
    const char* fire;   // held to fire
};

void PrintTo(const Device& device, std::ostream* out) {
    *out << device.name;
}

const Device kKeyboard{"Keyboard", false,    "up", "down", "left", "right",
                       "return",   "escape", "up", "left", "space"};
const Device kPad{"Gamepad", true, "dpup", "dpdown", "dpleft", "dpright", "a", "b", "dpup", "dpleft", "a"};

class PlayerFocusTest : public sc::test::WindowSessionFixture, public ::testing::WithParamInterface<Device> {
  protected:
    const Device& device() const { return GetParam(); }

    [[nodiscard]] bool start() {
        if (!launch()) return false;
        if (device().pad) attachPad();
        return !HasFatalFailure();
    }

    void hold(const char* control) { device().pad ? holdPad(control) : holdKey(control); }
    void release(const char* control) { device().pad ? releasePad(control) : releaseKey(control); }
    void tap(const char* control) { device().pad ? padButton(control) : key(control); }
    // Let go and press again: the press is what a hint waits for.
    void pressAgain(const char* control) {
        release(control);
        frame();
        hold(control);
    }

    const sc::SceneObject* focused() {
        const sc::Button* button = sc::Focus::current();
        return button ? &button->gameObject() : nullptr;
    }
    std::string focusedPath() {
        const sc::SceneObject* f = focused();
        return f ? f->path() : std::string("nothing");
    }

    // An ad in the way is closed by the device's back control once it takes it.
    void closeAdsInTheWay() {
        for (int i = 0; i < kSecond * 10 && shown("AdScreen"); i += kSecond / 2) {
            tap(device().back);
            frames(kSecond / 2);
        }
        ASSERT_FALSE(shown("AdScreen")) << "the ad screen does not close with " << device().back;
    }

    // Moves the focus to the button at `path` with the direction controls, each press toward
    // where the button is drawn from where the focused one is drawn.
    void focusOn(const std::string& path) {
        ASSERT_NO_FATAL_FAILURE(closeAdsInTheWay());
        PressPoint target;
        ASSERT_TRUE(waitFor(
            [&] {
                target = pressPoint(path);
                return target.ready && focused() && pressPoint(focused()->path()).ready;
            },
            kSecond * 5))
            << path << " " << (target.ready ? "can be pressed" : target.why)
            << "; focused: " << focusedPath();
        // Before any key or pad press (or after the mouse) the highlight is hidden, and the first
        // press only shows it, as it does for a person.
        if (!sc::Focus::shown()) {
            ASSERT_NO_FATAL_FAILURE(tap(device().down));
            ASSERT_TRUE(sc::Focus::shown()) << "a press of " << device().down << " shows no focus";
        }
        for (int step = 0; step < 12; ++step) {
            const sc::SceneObject* from = focused();
            ASSERT_TRUE(from) << "the focus went away on the way to " << path;
            if (from->path() == path) return;
            const PressPoint here = pressPoint(from->path());
            ASSERT_TRUE(here.ready) << "the focused " << from->path() << " " << here.why;
            const sc::Vec2 d = target.canvas - here.canvas;
            const char* toward = std::fabs(d.x) > std::fabs(d.y) ? (d.x > 0 ? device().right : device().left)
                                                                 : (d.y > 0 ? device().up : device().down);
            ASSERT_NO_FATAL_FAILURE(tap(toward));
            ASSERT_NE(focused(), from)
                << "the focus stays on " << from->path() << " at " << toward << " on the way to " << path;
        }
        FAIL() << "12 presses and the focus is on " << focusedPath() << ", not " << path;
    }

    void pressOn(const std::string& path) {
        ASSERT_NO_FATAL_FAILURE(focusOn(path));
        ASSERT_NO_FATAL_FAILURE(tap(device().press));
    }

    std::string level(int n, const char* state) {
        return std::string(kLevels) + "/Level" + std::to_string(n) + "/" + state;
    }

    void startLevel(int n) {
        ASSERT_TRUE(waitFor([&] { return shown("Canvas/LevelSelection"); }, kSecond * 2));
        ASSERT_NO_FATAL_FAILURE(pressOn(level(n, "Unlocked")));
        ASSERT_TRUE(waitFor([&] { return shown("Canvas/Garage"); }, kSecond * 4));
        ASSERT_NO_FATAL_FAILURE(pressOn("Canvas/Garage/ExtraCoins/Close"));
        ASSERT_NO_FATAL_FAILURE(pressOn("Canvas/Garage/Play"));
        // The play button's interstitial is closed as it comes up.
        ASSERT_TRUE(waitFor(
            [&] {
                if (shown("AdScreen")) closeAdsInTheWay();
                return sceneIs(n % 2 ? "Theme1" : "Theme2") || HasFatalFailure();
            },
            kSecond * 15));
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(game::gamePlayHandler::selectedLevelIndex, n);
    }

    // Drive and fire held from the start; each hint answered with the control it teaches.
    void driveToTheEnd() {
        ASSERT_NO_FATAL_FAILURE(hold(device().drive));
        ASSERT_NO_FATAL_FAILURE(hold(device().fire));
        const bool over = waitFor(
            [&] {
                if (shown("Canvas/HelpOverlay/Help1")) pressAgain(device().drive);
                if (shown("Canvas/HelpOverlay/Help2")) tap(device().tilt);
                if (shown("Canvas/HelpOverlay/Help3")) pressAgain(device().fire);
                return shown("Canvas/LevelComplete") || shown("Canvas/Crash") || shown("Canvas/LevelFail") ||
                       HasFatalFailure();
            },
            kSecond * 150);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NO_FATAL_FAILURE(release(device().drive));
        ASSERT_NO_FATAL_FAILURE(release(device().fire));
        ASSERT_TRUE(over) << "level 1 still running after 150 s; hint shown: "
                          << (shown("Canvas/HelpOverlay/Help1")   ? "drive"
                              : shown("Canvas/HelpOverlay/Help2") ? "tilt"
                              : shown("Canvas/HelpOverlay/Help3") ? "fire"
                                                                  : "none");
        ASSERT_TRUE(shown("Canvas/LevelComplete")) << "the truck crashed or the time ran out";
    }
};

TEST_P(PlayerFocusTest, FromAFreshInstallToLevelTwoAndBackToTheLevelsOnTheNextLaunch) {
    if (!start()) GTEST_SKIP() << noWindow;
    ASSERT_TRUE(waitFor([&] { return shown("AdManager/Popups/Welcome"); }, kSecond * 6));
    ASSERT_NO_FATAL_FAILURE(pressOn("AdManager/Popups/Welcome/Claim"));
    ASSERT_TRUE(waitFor([&] { return sceneIs("Menu_New"); }, kSecond * 5));
    EXPECT_EQ(game::StoreManager::GetCoins(), 1000);

    ASSERT_NO_FATAL_FAILURE(pressOn("Canvas/MenuPage/Play"));
    ASSERT_NO_FATAL_FAILURE(startLevel(1));
    ASSERT_NO_FATAL_FAILURE(driveToTheEnd());
    EXPECT_EQ(game::StoreManager::GetCoins(), 2000);

    ASSERT_NO_FATAL_FAILURE(pressOn("Canvas/LevelComplete/Continue"));
    ASSERT_TRUE(waitFor(
        [&] {
            if (shown("AdScreen")) closeAdsInTheWay();
            return sceneIs("Menu_New") || HasFatalFailure();
        },
        kSecond * 10));
    ASSERT_NO_FATAL_FAILURE(startLevel(2));
    frames(kSecond * 3);
    const game::gamePlayHandler* level2 = game::gamePlayHandler::Instance();
    ASSERT_TRUE(level2);
    EXPECT_FALSE(level2->isCrashed);

    close();
    ASSERT_TRUE(start());
    ASSERT_TRUE(waitFor([&] { return sceneIs("Menu_New"); }, kSecond * 10));
    ASSERT_NO_FATAL_FAILURE(pressOn("Canvas/MenuPage/Play"));
    ASSERT_TRUE(waitFor([&] { return shown("Canvas/LevelSelection"); }, kSecond * 2));
    EXPECT_TRUE(shown(level(2, "Unlocked")));
}

INSTANTIATE_TEST_SUITE_P(OneDevice, PlayerFocusTest, ::testing::Values(kKeyboard, kPad),
                         [](const ::testing::TestParamInfo<Device>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
