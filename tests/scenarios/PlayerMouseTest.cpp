// A player with a mouse, through the real window: from a fresh install the welcome bonus, the
// main menu, level 1 by its tile, the garage's play button, the level driven to its end (the
// arrow key and the fire key drive; the first-time hints are answered by clicking the control
// they point at, and the tilt keys right the truck when it tips), the level complete screen's next button,
// and level 2 started the same way. Then a second launch reaches the menu and opens the level selection.
// Every button is pressed where it is drawn; an ad in the way is closed by its own close button.
#include <gtest/gtest.h>

#include <string>

#include "WindowSessionFixture.h"
#include "game/gameplay/gamePlayHandler.h"
#include "game/progress/LevelRecords.h"
#include "game/progress/StoreManager.h"
#include "game/screens/RecordText.h"
#include "platform/ui/Text.h"

namespace {

constexpr const char* kLevels = "Canvas/LevelSelection/ViewAnchor/LevelsView/Levels";
constexpr int kSecond = sc::test::WindowSessionFixture::kFramesPerSecond;

class PlayerMouseTest : public sc::test::WindowSessionFixture {
  protected:
    std::string level(int n, const char* state) {
        return std::string(kLevels) + "/Level" + std::to_string(n) + "/" + state;
    }

    // From the level selection into level `n`: its tile, the garage's offer of extra coins
    // closed once its close button comes up, then the garage's play button.
    void startLevel(int n) {
        ASSERT_TRUE(waitFor([&] { return shown("Canvas/LevelSelection"); }, kSecond * 2));
        ASSERT_NO_FATAL_FAILURE(clickDrawnPastAds(level(n, "Unlocked")));
        ASSERT_TRUE(waitFor([&] { return shown("Canvas/Garage"); }, kSecond * 4));
        ASSERT_NO_FATAL_FAILURE(clickDrawnPastAds("Canvas/Garage/ExtraCoins/Close", kSecond * 5));
        ASSERT_NO_FATAL_FAILURE(clickDrawnPastAds("Canvas/Garage/Play"));
        // Odd levels are in the first theme's scene, even ones in the second's.
        // The play button's interstitial is closed as it comes up.
        ASSERT_TRUE(waitForPastAds([&] { return sceneIs(n % 2 ? "Theme1" : "Theme2"); }, kSecond * 15));
        EXPECT_EQ(game::gamePlayHandler::selectedLevelIndex, n);
    }

    // The on-screen controls wake with the first hint, 2 s in: its drive button clicked, then
    // Up and Space held. A later hint holds the game until its control is clicked, after which
    // the fire key is pressed again (the hint's fire button let go of the guns).
    void driveToTheEnd() {
        ASSERT_TRUE(waitFor([&] { return shown("Canvas/HelpOverlay/Help1"); }, kSecond * 4));
        ASSERT_NO_FATAL_FAILURE(holdKey("up"));
        ASSERT_NO_FATAL_FAILURE(holdKey("space"));
        const std::pair<const char*, const char*> hints[] = {
            {"Canvas/HelpOverlay/Help1", "Canvas/HelpOverlay/MoveFront"},
            {"Canvas/HelpOverlay/Help2", "Canvas/HelpOverlay/TiltBack"},
            {"Canvas/HelpOverlay/Help3", "Canvas/HelpOverlay/Fire"},
        };
        const bool over = waitFor(
            [&] {
                keepTruckLevel();
                for (const auto& [hint, control] : hints) {
                    if (!shown(hint)) continue;
                    clickDrawn(control);
                    releaseKey("space");
                    frame();
                    holdKey("space");
                }
                return shown("Canvas/LevelComplete") || shown("Canvas/Crash") || shown("Canvas/LevelFail") ||
                       ::testing::Test::HasFatalFailure();
            },
            kSecond * 150);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NO_FATAL_FAILURE(releaseKey("up"));
        ASSERT_NO_FATAL_FAILURE(releaseKey("space"));
        if (!tiltHeld_.empty()) {
            ASSERT_NO_FATAL_FAILURE(releaseKey(tiltHeld_));
        }
        ASSERT_TRUE(over) << "level 1 still running after 150 s";
        ASSERT_TRUE(shown("Canvas/LevelComplete")) << "the truck crashed or the time ran out";
    }

    std::string label(const std::string& path) {
        const sc::SceneObject* object = runtime().Find(path);
        const sc::Text* t = object ? object->GetComponent<sc::Text>() : nullptr;
        return t ? t->text : "(no text at " + path + ")";
    }
};

TEST_F(PlayerMouseTest, FromAFreshInstallToLevelTwoAndBackToTheLevelsOnTheNextLaunch) {
    if (!launch()) GTEST_SKIP() << noWindow;
    ASSERT_NO_FATAL_FAILURE(clickDrawn("AdManager/Popups/Welcome/Claim", kSecond * 6));
    EXPECT_EQ(game::StoreManager::GetCoins(), 1000);
    ASSERT_TRUE(waitFor([&] { return sceneIs("Menu_New"); }, kSecond * 5));

    ASSERT_NO_FATAL_FAILURE(clickDrawn("Canvas/MenuPage/Play"));
    EXPECT_TRUE(waitFor([&] { return shown(level(2, "Locked")); }, kSecond));
    ASSERT_NO_FATAL_FAILURE(startLevel(1));
    ASSERT_NO_FATAL_FAILURE(driveToTheEnd());
    EXPECT_EQ(game::StoreManager::GetCoins(), 2000);
    EXPECT_EQ(label("Canvas/LevelComplete/PopUp/Record").rfind("NEW BEST ", 0), 0u)
        << label("Canvas/LevelComplete/PopUp/Record");

    ASSERT_NO_FATAL_FAILURE(clickDrawnPastAds("Canvas/LevelComplete/Continue", kSecond * 10));
    ASSERT_TRUE(waitForPastAds([&] { return sceneIs("Menu_New"); }, kSecond * 10));
    ASSERT_NO_FATAL_FAILURE(startLevel(2));
    // Level 2 runs: its clock goes and the truck is not wrecked.
    frames(kSecond * 3);
    const game::gamePlayHandler* level2 = game::gamePlayHandler::Instance();
    ASSERT_TRUE(level2);
    EXPECT_FALSE(level2->isCrashed);

    close();
    ASSERT_TRUE(launch());
    ASSERT_TRUE(waitFor([&] { return sceneIs("Menu_New"); }, kSecond * 10));
    EXPECT_EQ(game::StoreManager::GetCoins(), 2000);
    ASSERT_NO_FATAL_FAILURE(clickDrawn("Canvas/MenuPage/Play"));
    ASSERT_TRUE(waitFor([&] { return shown("Canvas/LevelSelection"); }, kSecond * 2));
    EXPECT_TRUE(shown(level(2, "Unlocked")));
    // The level 1 tile shows the record the run stored.
    const game::LevelRecord record = game::LevelRecords::read(1, 0);
    ASSERT_TRUE(record.finished());
    EXPECT_EQ(label(level(1, "Unlocked") + "/Record"),
              game::RecordText::stars(record.stars) + " " + game::RecordText::seconds(record.timeUsedMs));
}

}  // namespace
