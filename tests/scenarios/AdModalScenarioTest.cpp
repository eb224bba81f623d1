// The welcome-back video of a second launch, on the program's own session and shipped content,
// with pointer presses at the positions where the buttons are drawn and keys through the input
// module: while the video shows, the popup that asked for it takes no input, and the bonus of the
// popup is paid once, by the one way out the player took.
#include <gtest/gtest.h>

#include <string>

#include "MenuSessionFixture.h"
#include "game/progress/StoreManager.h"
#include "platform/ads/AdScreen.h"
#include "platform/ads/AdService.h"
#include "platform/storage/PrefsStore.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSystem.h"

namespace {

constexpr const char* kPopup = "AdManager/Popups/WelcomeBack";
constexpr int kDay = 24 * 3600;  // s

class AdModalScenarioTest : public sc::test::MenuSessionFixture {
  protected:
    // A first launch claimed its welcome bonus (1000 coins) two days ago; this is the second.
    void secondLaunchTwoDaysLater() {
        launch();
        click("AdManager/Popups/Welcome/Claim", 35 * 6);
        ASSERT_TRUE(waitFor([&] { return sceneIs("Menu_New"); }, 35 * 5));
        session.reset();
        {
            auto store = sc::PrefsStore::open(dir.string());
            const long long last = std::stoll(store->getString("LastLaunchTime"));
            store->setString("LastLaunchTime", std::to_string(last - 2 * kDay));
        }
        launch();
        runtime().sceneLoaded.add([this](const std::string& name) { loads += name + " "; });
        ASSERT_TRUE(waitFor([&] { return shown(kPopup); }, 35 * 6));
        ASSERT_EQ(game::StoreManager::GetCoins(), 1000);
    }

    // A left click where the UI draws the object at `path`, through the input module.
    void pointerClick(const std::string& path) {
        sc::UiSystem* ui = runtime().subsystem<sc::UiSystem>();
        ui->layout(runtime());
        const sc::UiEntry* drawn = nullptr;
        for (const sc::UiEntry& e : ui->currentLayout().entries()) {
            if (e.graphic->gameObject().path() == path) drawn = &e;
        }
        ASSERT_NE(drawn, nullptr) << path << " is not drawn";
        const sc::Vec2 at = session->input().canvasMapping().toPixels(drawn->placement.center);
        for (const auto type : {sc::InputEvent::Type::MouseDown, sc::InputEvent::Type::MouseUp}) {
            sc::InputEvent e;
            e.type = type;
            e.x = at.x;
            e.y = at.y;
            session->input().push(e);
            frame();
        }
    }

    void pressKey(const std::string& key) {
        session->input().push({sc::InputEvent::Type::KeyDown, key});
        frame();
        session->input().push({sc::InputEvent::Type::KeyUp, key});
        frame();
    }

    bool adScreenUp() { return shown("AdScreen"); }

    std::string loads;  // scenes loaded since the second launch, in order
};

TEST_F(AdModalScenarioTest, WhileTheVideoPlaysThePopupTakesNoPressAndTheVideoPaysOnce) {
    ASSERT_NO_FATAL_FAILURE(secondLaunchTwoDaysLater());
    const std::string claim = std::string(kPopup) + "/Claim";
    pointerClick(std::string(kPopup) + "/Video");
    ASSERT_TRUE(sc::AdService::isShowing());
    ASSERT_TRUE(adScreenUp());

    pointerClick(claim);  // the popup's other button, under the video
    EXPECT_TRUE(shown(kPopup)) << "the popup waits under the video";
    EXPECT_EQ(game::StoreManager::GetCoins(), 1000);

    ASSERT_TRUE(waitFor([] { return !sc::AdService::isShowing(); }, 35 * 6));
    EXPECT_EQ(game::StoreManager::GetCoins(), 3500) << "the video's 2500";
    EXPECT_FALSE(shown(kPopup));
    EXPECT_FALSE(adScreenUp());
    pressKey("escape");  // the popup's back key, once the video is over
    ASSERT_TRUE(waitFor([&] { return sceneIs("Menu_New"); }, 35 * 5));
    waitFor([] { return false; }, 35 * 3);
    EXPECT_EQ(game::StoreManager::GetCoins(), 3500) << "and nothing else";
    EXPECT_EQ(loads, "Loader Menu_New ") << "the menu loads once";
}

TEST_F(AdModalScenarioTest, EscapeDuringTheVideoClosesTheVideoAndLeavesThePopup) {
    ASSERT_NO_FATAL_FAILURE(secondLaunchTwoDaysLater());
    pointerClick(std::string(kPopup) + "/Video");
    ASSERT_TRUE(adScreenUp());
    pressKey("escape");
    EXPECT_FALSE(sc::AdService::isShowing());
    waitFor([] { return false; }, 35 * 6);
    EXPECT_TRUE(shown(kPopup)) << "the back key was the video's";
    EXPECT_EQ(game::StoreManager::GetCoins(), 1000) << "closed before its end: no reward";
    EXPECT_EQ(loads, "");
}

TEST_F(AdModalScenarioTest, AVideoClosedEarlyByItsButtonPaysNothingAndLeavesThePopup) {
    ASSERT_NO_FATAL_FAILURE(secondLaunchTwoDaysLater());
    pointerClick(std::string(kPopup) + "/Video");
    ASSERT_TRUE(adScreenUp());
    waitFor([] { return false; }, 35);
    pointerClick(std::string(sc::AdScreen::kClosePath));
    EXPECT_FALSE(sc::AdService::isShowing());
    waitFor([] { return false; }, 35 * 6);
    EXPECT_EQ(game::StoreManager::GetCoins(), 1000) << "closed before its end: no reward";
    ASSERT_TRUE(shown(kPopup));

    pointerClick(std::string(kPopup) + "/Claim");
    ASSERT_TRUE(waitFor([&] { return sceneIs("Menu_New"); }, 35 * 10));
    EXPECT_EQ(game::StoreManager::GetCoins(), 2500) << "the claim's 1500";
    waitFor([] { return false; }, 35 * 5);
    EXPECT_EQ(loads, "Loader Menu_New ");
}

}  // namespace
