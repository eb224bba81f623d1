// The level selection page: faces from the stored counter, the scroll bar, choosing a level,
// unlocking one by video, the weapon panel and the strip position.
#include "game/gameplay/gamePlayHandler.h"
#include "game/screens/LevelSelectionHandler.h"
#include "game/screens/WeaponSelection.h"
#include "game/services/AdManager.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Scrollbar.h"
#include "tests/game/screens/MenuFixture.h"

namespace game::test {
namespace {

class LevelSelectionTest : public MenuFixture {
  protected:
    // Builds a new runtime through startMenu and presses Play. Prefs survive this, so a test that
    // needs a certain counter or balance stores it before the call.
    void openLevels() {
        startMenu();
        click("Canvas/MenuPage/Play");
        frames(1);
    }
    LevelSelectionHandler& page() const { return *LevelSelectionHandler::Instance(); }
    // The levels showing their unlocked face; every other level must show its locked face.
    int unlockedFaces() const {
        int count = 0;
        for (int level = 1; level <= 10; ++level) {
            const bool unlocked = active(levelButton(level) + "/Unlocked");
            // Unequal flags mean that exactly one face shows; both on or both off fails.
            EXPECT_NE(unlocked, active(levelButton(level) + "/Locked")) << level;
            EXPECT_TRUE(active(levelButton(level) + "/Frame")) << level;
            if (unlocked) {
                // count does not include this level yet, so at level 5 it must be 4. A gap such as
                // 1, 2, 4 fails here even if the total happens to match.
                EXPECT_EQ(count, level - 1) << "unlocked levels come first";
                ++count;
            }
        }
        return count;
    }
};

TEST_F(LevelSelectionTest, FacesAndScrollBarFollowTheStoredCounter) {
    struct Case {
        int stored;  // 0: absent
        int unlocked;
        float bar;
    };
    // The bar is the number of unlocked levels divided by ten: 4 gives 0.4. An absent counter acts
    // as 1, and 11 is cut to the ten levels there are, giving 1.0.
    for (const Case c : {Case{0, 1, 0.1f}, Case{4, 4, 0.4f}, Case{10, 10, 1.0f}, Case{11, 10, 1.0f}}) {
        // The fixture clears Prefs once per test, not once per pass of this loop, so each case
        // clears them itself.
        sc::Prefs::reset();
        // Zero is not written, so the first case tests a missing key and not a stored 0.
        if (c.stored) sc::Prefs::SetInt("LEVELSUNLOCK", c.stored);
        sc::Prefs::SetInt("STORECOINS", 1234);
        openLevels();
        EXPECT_EQ(unlockedFaces(), c.unlocked) << c.stored;
        EXPECT_FLOAT_EQ(object("Canvas/LevelSelection/Bar").GetComponent<sc::Scrollbar>()->value, c.bar)
            << c.stored;
        EXPECT_EQ(text("Canvas/LevelSelection/Balance"), "1234");
        // The log shows the counter before it is cut to ten, so the last case expects 11. Lines
        // from earlier passes stay in the capture, but the four numbers differ, so an old line
        // cannot satisfy a later case.
        EXPECT_TRUE(logged("unlocked levels =" + std::to_string(c.stored ? c.stored : 1)));
    }
}

TEST_F(LevelSelectionTest, ALevelButtonRecordsTheLevelAndOpensTheGarage) {
    sc::Prefs::SetInt("LEVELSUNLOCK", 11);
    openLevels();
    click(levelButton(7) + "/Unlocked");
    EXPECT_EQ(gamePlayHandler::selectedLevelIndex, 7);
    EXPECT_EQ(page().currentLevel(), 7);
    EXPECT_FALSE(active("Canvas/LevelSelection"));
    EXPECT_TRUE(active("Canvas/Garage"));
}

TEST_F(LevelSelectionTest, ALockedLevelCannotBeEntered) {
    openLevels();
    // click throws on a hidden or disabled button, so getting past this line also shows that the
    // locked face can be pressed.
    click(levelButton(2) + "/Locked");
    EXPECT_TRUE(active("Canvas/LevelSelection"));
    EXPECT_FALSE(active("Canvas/Garage"));
    // Levels count from 1, so 0 means that none was chosen.
    EXPECT_EQ(gamePlayHandler::selectedLevelIndex, 0);
}

TEST_F(LevelSelectionTest, UnlockVideoOpensTheNextLevelAtOnce) {
    openLevels();
    page().watchtounlock();
    EXPECT_EQ(AdManager::Instance()->rewardnum, 5);
    watchVideo();
    // The counter was absent and so acted as 1; one video raises it to 2.
    EXPECT_EQ(sc::Prefs::GetInt("LEVELSUNLOCK"), 2);
    // The faces are read again without reopening the page, so the page must have refreshed itself.
    EXPECT_EQ(unlockedFaces(), 2);
    EXPECT_EQ(AdManager::Instance()->rewardnum, 0);
}

TEST_F(LevelSelectionTest, UnlockVideoWithEveryLevelOpenStillCounts) {
    sc::Prefs::SetInt("LEVELSUNLOCK", 11);
    openLevels();
    page().watchtounlock();
    watchVideo();
    // The stored counter has no upper limit here and goes from 11 to 12, while the page still
    // shows ten unlocked levels.
    EXPECT_EQ(sc::Prefs::GetInt("LEVELSUNLOCK"), 12);
    EXPECT_EQ(unlockedFaces(), 10);
}

TEST_F(LevelSelectionTest, BackClosesTheWeaponPanelFirstThenReloadsTheMenu) {
    openLevels();
    WeaponSelection::Instance()->Open();
    page().Back();
    frames(1);
    EXPECT_FALSE(active("Canvas/Weapons"));
    EXPECT_TRUE(active("Canvas/LevelSelection"));

    // Kept only to compare addresses. The reload replaces the scene, so nothing may be read
    // through this pointer afterwards.
    sc::SceneObject* before = &object("Canvas/MenuPage");
    page().Back();
    frames(1);
    EXPECT_NE(runtime->Find("Canvas/MenuPage"), nullptr);
    EXPECT_NE(runtime->Find("Canvas/MenuPage"), before);  // a new menu scene
    EXPECT_TRUE(active("Canvas/MenuPage"));
}

TEST_F(LevelSelectionTest, WeaponDetailsLockTheButtonsFromTheCount) {
    openLevels();
    page().setWeaponDetails(3);
    EXPECT_TRUE(logged("butonsLength5"));
    for (int i = 0; i < 5; ++i) {
        const std::string path = "Canvas/Weapons/Weapon" + std::to_string(i);
        EXPECT_EQ(object(path).GetComponent<sc::Button>()->interactable, i < 3) << i;
        // The fixture gives every caption the text "Weapon", so with a count of 3 the buttons 0 to
        // 2 keep theirs and 3 and 4 change.
        EXPECT_EQ(text(path + "/Caption"), i < 3 ? "Weapon" : "LOCKED") << i;
    }
}

TEST_F(LevelSelectionTest, ChangePosBringsTheLastUnlockedLevelIntoView) {
    sc::Prefs::SetInt("LEVELSUNLOCK", 4);
    openLevels();
    // The view is moved off zero so that its height has to show up in the result.
    object("Canvas/LevelSelection/View").transform().setLocalPosition(sc::Vec3(0, -20, 0));
    page().changePos();
    const sc::Vec3 p = object(kLevels).transform().localPosition();
    // The fixture puts Level4 at x = 300 * 4 = 1200, so the strip moves to 550 - 1200 = -650. The
    // y of 20 offsets the view's -20.
    EXPECT_FLOAT_EQ(p.x, 550.0f - 1200.0f);
    EXPECT_FLOAT_EQ(p.y, 20.0f);
}

TEST_F(LevelSelectionTest, OpenerAndWatchAndEarnOnlyLog) {
    openLevels();
    page().LevelOpener(3);
    page().WatchAndEarn();
    EXPECT_TRUE(logged("level opener index=3"));
    EXPECT_TRUE(logged("Watch video And Earn 200 Coins :: LevelSelection "));
    EXPECT_EQ(AdManager::Instance()->rewardnum, 0);
}

}  // namespace
}  // namespace game::test
