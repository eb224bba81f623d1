// Racing the ghost as a player does, through the window: the level complete screen's RACE YOUR
// GHOST pressed by the mouse where it is drawn, and the restart by the pad's Back button and by
// the pause screen's Retry, each bringing the level up again with the ghost of the best run.
#include <gtest/gtest.h>

#include "WindowSessionFixture.h"
#include "game/gameplay/GhostRace.h"
#include "game/gameplay/GhostStore.h"
#include "game/gameplay/GhostTruck.h"
#include "game/gameplay/gamePlayHandler.h"
#include "game/screens/LevelComplete.h"
#include "platform/core/Time.h"
#include "platform/storage/DataFiles.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Text.h"

namespace {

// Each test starts from the test's own progress folder, where a ghost is either recorded by a
// headless autoplay run, written by hand as a file, or left out. The window session then opens on
// that same folder, so whatever was stored beforehand is what the game finds. Restarts are proven
// by holding a reference to the old level controller and waiting until it is gone and a new one
// runs. Recording or writing has to come before the launch, and a machine where the window session
// cannot start skips the test.
constexpr int kSecond = sc::test::WindowSessionFixture::kFramesPerSecond;

class PlayerGhostTest : public sc::test::WindowSessionFixture {
  protected:
    // A headless run of level 1 by the autoplay on the test's progress folder: it leaves the
    // level's ghost (and the first-time hints done), as a player's earlier run would.
    void recordGhostHeadless() {
        // Class state, services and Prefs are cleared first, so the run begins like a new start of
        // the program. The headless session is a local and is destroyed on return, before the
        // caller opens the window session.
        resetProcess();
        sc::app::LaunchOptions options;
        options.headless = true;
        options.contentDir = SC_CONTENT_DIR;
        options.dataDir = dir.string();
        options.level = 1;
        options.truck = 0;
        options.autoplay = true;
        sc::app::GameSession headless(options, sc::app::addHeadlessModules);
        // The autoplay ends its run by requesting quit, which ends the loop early. The bound of
        // 120 * kSecond frames turns a run that hangs into the failure below instead of an endless
        // test.
        for (int i = 0; i < 120 * kSecond && !headless.runtime().quitRequested(); ++i) {
            headless.beforeFrame();
            headless.runtime().frame(sc::app::HeadlessLoop::FrameSeconds);
        }
        ASSERT_TRUE(headless.runtime().quitRequested()) << "the autoplay never finished level 1";
    }

    [[nodiscard]] bool launchMenu() {
        return launch([](sc::app::LaunchOptions& o) { o.scene = "Menu_New"; });
    }

    // Picks the same level and truck as recordGhostHeadless, so the recorded ghost belongs to the
    // run that starts here.
    [[nodiscard]] bool launchLevelOne() {
        return launch([](sc::app::LaunchOptions& o) {
            o.level = 1;
            o.truck = 0;
        });
    }

    // Searched anew on each call and null while no ghost is in the scene, so no pointer is carried
    // across a restart.
    game::GhostTruck* ghost() { return runtime().FindObjectOfType<game::GhostTruck>(); }

    // The level came up again: a new level controller whose clock runs, and the ghost with it.
    bool playingAgain(const sc::Ref<game::gamePlayHandler>& before) {
        // The reference to the old controller turns false once that object is destroyed, which
        // tells a real restart from the old level running on. The clock and time scale checks also
        // reject a new level that has not started or is still paused.
        const game::gamePlayHandler* now = game::gamePlayHandler::Instance();
        return !before && now && now->clockTime() > 0 && sc::Time::timeScale() > 0;
    }
};

TEST_F(PlayerGhostTest, RaceYourGhostOnTheLevelCompleteScreenReplaysTheLevelWithItsGhost) {
    ASSERT_NO_FATAL_FAILURE(recordGhostHeadless());
    // Set after the recording because recordGhostHeadless resets Prefs when it begins.
    game::GhostStore::setShown(false);  // even with ghosts hidden in the settings
    if (!launchLevelOne()) GTEST_SKIP() << noWindow;
    frames(2);
    // The hidden setting holds for an ordinary start, so the ghost found after the click can only
    // come from the race button.
    EXPECT_FALSE(ghost());
    // The level end, as the destination's routine ends it.
    game::LevelComplete::Instance()->Open();
    // Taken before the click, while the old controller still exists; playingAgain compares against
    // it.
    const sc::Ref<game::gamePlayHandler> before = game::gamePlayHandler::Instance();
    ASSERT_NO_FATAL_FAILURE(clickDrawnPastAds("Canvas/LevelComplete/RaceGhost", kSecond * 8));
    ASSERT_TRUE(waitFor([&] { return playingAgain(before); }, kSecond)) << "the level did not come up again";
    EXPECT_TRUE(ghost()) << "the race has no ghost";
    EXPECT_FALSE(shown("Canvas/LevelComplete"));
}

TEST_F(PlayerGhostTest, AGamepadReachesRaceYourGhostWithTheDpad) {
    ASSERT_NO_FATAL_FAILURE(recordGhostHeadless());
    if (!launchLevelOne()) GTEST_SKIP() << noWindow;
    ASSERT_NO_FATAL_FAILURE(attachPad());
    frames(2);
    game::LevelComplete::Instance()->Open();
    const std::string race = "Canvas/LevelComplete/RaceGhost";
    ASSERT_TRUE(waitForPastAds([&] { return pressPoint(race).ready; }, kSecond * 8));
    frames(kSecond);
    auto focused = [] {
        const sc::Button* b = sc::Focus::current();
        return b ? b->gameObject().path() : std::string();
    };
    // Four presses at most, and none if the button already has the focus. One may be spent on just
    // showing the highlight, as the first press after a launch moves nothing.
    for (int i = 0; i < 4 && focused() != race; ++i)
        ASSERT_NO_FATAL_FAILURE(padButton("dpdown"));
    ASSERT_EQ(focused(), race);
    const sc::Ref<game::gamePlayHandler> before = game::gamePlayHandler::Instance();
    ASSERT_NO_FATAL_FAILURE(padButton("a"));
    ASSERT_TRUE(waitFor([&] { return playingAgain(before); }, kSecond)) << "the level did not come up again";
    EXPECT_TRUE(ghost());
}

TEST_F(PlayerGhostTest, NoRaceButtonWithoutAGhost) {
    if (!launchLevelOne()) GTEST_SKIP() << noWindow;
    frames(2);
    game::LevelComplete::Instance()->Open();
    // Waiting for Continue proves the screen is up and usable, so the missing race button below is
    // not merely one that has yet to appear.
    ASSERT_TRUE(
        waitForPastAds([&] { return pressPoint("Canvas/LevelComplete/Continue").ready; }, kSecond * 8));
    EXPECT_FALSE(shown("Canvas/LevelComplete/RaceGhost"));
}

TEST_F(PlayerGhostTest, ThePadsBackAndThePauseScreensRetryRestartWithTheGhost) {
    ASSERT_NO_FATAL_FAILURE(recordGhostHeadless());
    if (!launchLevelOne()) GTEST_SKIP() << noWindow;
    ASSERT_NO_FATAL_FAILURE(attachPad());
    frames(kSecond);
    // With no setting stored the ghost is there from the first start, so the checks below are
    // about keeping it through a restart.
    ASSERT_TRUE(ghost());

    sc::Ref<game::gamePlayHandler> before = game::gamePlayHandler::Instance();
    ASSERT_NO_FATAL_FAILURE(padButton("back"));
    ASSERT_TRUE(waitFor([&] { return playingAgain(before); }, kSecond / 2)) << "pad Back did not restart";
    EXPECT_TRUE(ghost());

    frames(kSecond / 2);
    ASSERT_NO_FATAL_FAILURE(padButton("start"));
    ASSERT_TRUE(shown("Canvas/Pause"));
    // Taken again because the first restart destroyed the controller it referred to. With the
    // stale reference, the first condition of playingAgain would hold before Retry did anything.
    before = game::gamePlayHandler::Instance();
    ASSERT_NO_FATAL_FAILURE(clickDrawnPastAds("Canvas/Pause/Retry", kSecond * 8));
    ASSERT_TRUE(waitFor([&] { return playingAgain(before); }, kSecond / 2)) << "Retry did not restart";
    EXPECT_TRUE(ghost());
    EXPECT_FALSE(shown("Canvas/Pause"));
}

TEST_F(PlayerGhostTest, TheSettingsGhostSwitchIsFlippedByTheMouse) {
    if (!launchMenu()) GTEST_SKIP() << noWindow;
    ASSERT_NO_FATAL_FAILURE(clickDrawnPastAds("Canvas/MenuPage/Settings", kSecond * 5));
    const std::string ghosts = "Canvas/Settings/PopUp/Ghosts";
    ASSERT_TRUE(waitFor([&] { return shown(ghosts + "/On"); }, kSecond));
    frames(kSecond);  // the page slides in
    ASSERT_NO_FATAL_FAILURE(clickDrawn(ghosts, kSecond * 2));
    // The default of -1 tells a stored 0 from nothing stored, so this fails if the click changes
    // the picture but saves nothing.
    EXPECT_EQ(sc::Prefs::GetInt(game::GhostStore::kShowKey, -1), 0);
    EXPECT_TRUE(shown(ghosts + "/Off"));
    EXPECT_FALSE(shown(ghosts + "/On"));
    ASSERT_NO_FATAL_FAILURE(clickDrawn(ghosts, kSecond * 2));
    EXPECT_EQ(sc::Prefs::GetInt(game::GhostStore::kShowKey, -1), 1);
    EXPECT_TRUE(shown(ghosts + "/On"));
}

TEST_F(PlayerGhostTest, ALevelTileSaysItsGhostIsFromAnOlderVersion) {
    // A minimal track made by hand: two samples, the last at 1, matching timeUsed. Its version is
    // the part the tile's note depends on.
    game::GhostTrack old;
    old.level = 1;
    old.version = "0.9.0";
    old.timeUsed = 1;
    old.samples.resize(2);
    old.samples[1].time = 1;
    // No session has run yet in this test, so the data folder is set here before the file is
    // written into it.
    sc::DataFiles::use(dir.string());
    ASSERT_TRUE(sc::DataFiles::write(game::GhostStore::fileName(1, 0), old.encode()));
    if (!launchMenu()) GTEST_SKIP() << noWindow;
    ASSERT_NO_FATAL_FAILURE(clickDrawnPastAds("Canvas/MenuPage/Play", kSecond * 5));
    ASSERT_TRUE(waitFor([&] { return shown("Canvas/LevelSelection"); }, kSecond * 2));
    frames(kSecond);
    const std::string levels = "Canvas/LevelSelection/ViewAnchor/LevelsView/Levels/";
    const sc::SceneObject* note = runtime().Find(levels + "Level1/Unlocked/GhostNote");
    ASSERT_TRUE(note && note->activeInHierarchy());
    EXPECT_EQ(note->GetComponent<sc::Text>()->text, "ghost from an\nolder version");
    // Level 2 has no ghost file. A missing note object and one with empty text both count as no
    // note.
    const sc::SceneObject* other = runtime().Find(levels + "Level2/Unlocked/GhostNote");
    EXPECT_TRUE(!other || other->GetComponent<sc::Text>()->text.empty());
}

}  // namespace
