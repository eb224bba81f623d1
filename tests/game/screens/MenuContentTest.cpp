// The shipped boot, loader and menu scenes load, and a first launch plays through them to the
// garage.
#include <gtest/gtest.h>

#include "game/GameTypes.h"
#include "game/gameplay/gamePlayHandler.h"
#include "game/progress/StoreManager.h"
#include "platform/ads/AdService.h"
#include "platform/audio/AudioSubsystem.h"
#include "platform/core/Runtime.h"
#include "platform/display/DisplayService.h"
#include "platform/notify/NotificationService.h"
#include "platform/render/RenderTypes.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiTypes.h"

namespace game::test {
namespace {

class MenuContentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sc::registerRenderTypes();
        sc::registerUiTypes();
        registerGameTypes();
        sc::Registry::resetClassState();
        sc::Prefs::reset();
        sc::AdService::reset();
        sc::NotificationService::reset();
        runtime = std::make_unique<sc::Runtime>(sc::RuntimeOptions{SC_CONTENT_DIR});
        runtime->addSubsystem<sc::AudioSubsystem>();
        runtime->addSubsystem<sc::DisplayService>();
    }
    void TearDown() override {
        runtime.reset();
        sc::AdService::reset();
        sc::NotificationService::reset();
        sc::Registry::resetClassState();
        sc::Prefs::reset();
    }
    void runFor(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 35.0f); ++i)
            runtime->frame(1.0f / 35.0f);
    }
    sc::SceneObject& at(const std::string& path) const {
        sc::SceneObject* o = runtime->Find(path);
        if (!o) throw std::runtime_error("no object at " + path);
        return *o;
    }
    void click(const std::string& path) const {
        ASSERT_TRUE(at(path).activeInHierarchy()) << path;
        for (const sc::ButtonCall& c : at(path).GetComponent<sc::Button>()->onClick)
            c.invoke(path);
    }

    std::unique_ptr<sc::Runtime> runtime;
};

TEST_F(MenuContentTest, EveryMenuSceneLoads) {
    for (const char* scene : {"Boot", "Loader", "Menu_New"})
        EXPECT_NO_THROW(runtime->content().checkScene(scene)) << scene;
    const auto& order = runtime->project().buildScenes();
    ASSERT_GE(order.size(), 5u);
    EXPECT_EQ(order[0], "Boot");
    EXPECT_EQ(order[1], "Loader");
    EXPECT_EQ(order[2], "Menu_New");
}

TEST_F(MenuContentTest, FirstLaunchFromTheSplashToTheGarage) {
    runtime->loadSceneNow("Boot");
    runFor(3.2f);
    ASSERT_TRUE(at("AdManager/Popups/Welcome").activeSelf());
    EXPECT_EQ(sc::NotificationService::pending().size(), 3u);
    click("AdManager/Popups/Welcome/Claim");
    runFor(1.2f);
    ASSERT_EQ(runtime->activeSceneName(), "Menu_New");
    EXPECT_EQ(StoreManager::GetCoins(), 1000);
    EXPECT_NE(runtime->Find("FrameRate"), nullptr);

    runFor(2.0f);
    click("Canvas/MenuPage/Play");
    EXPECT_TRUE(at("Canvas/LevelSelection").activeSelf());
    EXPECT_TRUE(at("Canvas/LevelSelection/ViewAnchor/LevelsView/Levels/Level1/Unlocked").activeSelf());
    EXPECT_TRUE(at("Canvas/LevelSelection/ViewAnchor/LevelsView/Levels/Level2/Locked").activeSelf());
    runFor(1.0f);
    click("Canvas/LevelSelection/ViewAnchor/LevelsView/Levels/Level1/Unlocked");
    EXPECT_EQ(gamePlayHandler::selectedLevelIndex, 1);
    runFor(2.0f);
    EXPECT_TRUE(at("Canvas/Garage").activeSelf());
    EXPECT_TRUE(at("CarSetup/Truck0").activeSelf());
    EXPECT_TRUE(at("Canvas/Garage/Power0").activeSelf());
    EXPECT_TRUE(at("Canvas/Garage/ExtraCoins").activeSelf());
    EXPECT_TRUE(at("GarageParticles").activeSelf());
}

// The strip opens on the newest unlocked level, the whole tile inside the strip's window.
TEST_F(MenuContentTest, TheLevelStripOpensWithTheNewestUnlockedLevelInView) {
    for (const int unlocked : {1, 2, 5, 9, 10}) {
        SCOPED_TRACE(unlocked);
        TearDown();
        SetUp();
        sc::Prefs::SetInt(StoreManager::LevelsUnlock, unlocked);
        runtime->loadSceneNow("Boot");
        runFor(3.2f);
        if (at("AdManager/Popups/Welcome").activeSelf()) click("AdManager/Popups/Welcome/Claim");
        runFor(3.2f);
        ASSERT_EQ(runtime->activeSceneName(), "Menu_New");
        click("Canvas/MenuPage/Play");
        runFor(1.5f);  // the strip's slide in
        const std::string strip = "Canvas/LevelSelection/ViewAnchor/LevelsView";
        const sc::UiRect view = at(strip).GetComponent<sc::Graphic>()->placement().rect();
        const sc::UiRect tile = at(strip + "/Levels/Level" + std::to_string(unlocked) + "/Frame")
                                    .GetComponent<sc::Graphic>()
                                    ->placement()
                                    .rect();
        EXPECT_GE(tile.x, view.x);
        EXPECT_LE(tile.x + tile.width, view.x + view.width);
    }
}

}  // namespace
}  // namespace game::test
