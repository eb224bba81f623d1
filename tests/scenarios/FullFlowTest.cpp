// The whole game in one process on the shipped content, through the real buttons: the first
// launch from the splash through the welcome bonus and the menus into level 1, the built-in
// driver to the level complete screen, its next button back to the level selection, the quit
// popup; then a second launch on the same progress folder.
#include <gtest/gtest.h>

#include <string>

#include "MenuSessionFixture.h"
#include "game/gameplay/gamePlayHandler.h"
#include "game/autoplay/AutoPilot.h"
#include "game/progress/StoreManager.h"
#include "platform/ads/AdService.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/PrefsStore.h"

namespace {

constexpr const char* kLevels = "Canvas/LevelSelection/ViewAnchor/LevelsView/Levels";

class FullFlowTest : public sc::test::MenuSessionFixture {
  protected:
    // First launch: the welcome bonus, the main menu, level 1 and the garage's play button.
    void startLevelOne() {
        ASSERT_TRUE(sceneIs("Boot"));
        click("AdManager/Popups/Welcome/Claim", 35 * 6);
        EXPECT_EQ(game::StoreManager::GetCoins(), 1000);
        ASSERT_TRUE(waitFor([&] { return sceneIs("Menu_New"); }, 35 * 5));

        click("Canvas/MenuPage/Play");
        ASSERT_TRUE(waitFor([&] { return shown("Canvas/LevelSelection"); }, 35));
        EXPECT_TRUE(shown(std::string(kLevels) + "/Level2/Locked"));
        click(std::string(kLevels) + "/Level1/Unlocked");
        EXPECT_EQ(game::gamePlayHandler::selectedLevelIndex, 1);
        ASSERT_TRUE(waitFor([&] { return shown("Canvas/Garage"); }, 35 * 4));
        click("Canvas/Garage/Play");
        ASSERT_TRUE(waitFor([&] { return sceneIs("Theme1"); }, 35 * 10));
    }

    int stored(const std::string& key) const {
        return sc::PrefsStore::open(dir.string(), sc::OpenMode::ReadOnly)->getInt(key, -1);
    }
};

TEST_F(FullFlowTest, FirstLaunchThroughLevelOneAndASecondLaunchKeepsTheProgress) {
    launch();
    ASSERT_NO_FATAL_FAILURE(startLevelOne());

    sc::SceneObject* driverObject = runtime().createObject("AutoPilot");
    auto* driver = driverObject->AddComponent<game::AutoPilot>();
    driver->quitAtResult = false;
    ASSERT_TRUE(waitFor([&] { return !driver->report().empty(); }, 35 * 200));
    EXPECT_NE(driver->report().find("level=1 result=complete"), std::string::npos) << driver->report();
    EXPECT_NE(driver->report().find("coins=1000"), std::string::npos) << driver->report();
    EXPECT_TRUE(shown("Canvas/LevelComplete"));
    frame();  // the driver stays and the run goes on
    EXPECT_FALSE(runtime().quitRequested());

    click("Canvas/LevelComplete/Continue", 35 * 10);
    ASSERT_TRUE(waitFor([&] { return sceneIs("Menu_New") && shown("Canvas/LevelSelection"); }, 35 * 10));
    EXPECT_FALSE(shown("Canvas/MenuPage"));
    EXPECT_TRUE(shown(std::string(kLevels) + "/Level2/Unlocked"));
    EXPECT_FALSE(shown(std::string(kLevels) + "/Level2/Locked"));
    EXPECT_EQ(game::StoreManager::GetCoins(), 2000);

    click("Canvas/LevelSelection/Back");
    ASSERT_TRUE(waitFor([&] { return shown("Canvas/MenuPage"); }, 35 * 2));
    // The level complete screen's interstitial may still show (the clicks above go by object
    // path, past it); the Escape key is its while it does.
    ASSERT_TRUE(waitFor([] { return !sc::AdService::isShowing(); }, 35 * 5));
    session->input().push({sc::InputEvent::Type::KeyDown, "escape"});
    frame();
    session->input().push({sc::InputEvent::Type::KeyUp, "escape"});
    click("Canvas/Quit/Yes", 35 * 2);
    EXPECT_TRUE(runtime().quitRequested());
    EXPECT_TRUE(uiErrors.empty()) << uiErrors.front();

    session.reset();
    EXPECT_EQ(stored("STORECOINS"), 2000);
    EXPECT_EQ(stored("LEVELSUNLOCK"), 2);

    // Second launch: straight on to the menu, no second welcome bonus.
    launch();
    bool welcomeSeen = false;
    ASSERT_TRUE(waitFor(
        [&] {
            welcomeSeen = welcomeSeen || shown("AdManager/Popups/Welcome");
            return sceneIs("Menu_New");
        },
        35 * 10));
    EXPECT_FALSE(welcomeSeen);
    EXPECT_EQ(game::StoreManager::GetCoins(), 2000);
    click("Canvas/MenuPage/Play");
    EXPECT_TRUE(shown(std::string(kLevels) + "/Level2/Unlocked"));
    EXPECT_TRUE(uiErrors.empty()) << uiErrors.front();
}

// Without a level the driver waits through the menus, plays the level they start and ends the
// run at its result screen.
TEST_F(FullFlowTest, AutoplayWithoutALevelPlaysTheLevelTheMenusStart) {
    launch(true);
    ASSERT_NO_FATAL_FAILURE(startLevelOne());
    EXPECT_FALSE(runtime().quitRequested());
    ASSERT_TRUE(waitFor([&] { return runtime().quitRequested(); }, 35 * 200));
    EXPECT_EQ(runtime().exitCode(), 0);
    EXPECT_NE(runtime().quitMessage().find("level=1 result=complete"), std::string::npos)
        << runtime().quitMessage();
    EXPECT_NE(runtime().quitMessage().find("coins=1000"), std::string::npos) << runtime().quitMessage();
    EXPECT_TRUE(uiErrors.empty()) << uiErrors.front();
}

}  // namespace
