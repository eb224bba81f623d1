// The program on the shipped content, played with real key and pad events: the loading picture
// of the way to the menu goes once the menu is in, a fresh level 1 teaches its controls to a
// keyboard or gamepad player, a truck reversed off the start of the track ends in the level fail
// screen whose back key leads home, and a level started from the command line has its motor sound.
#include <gtest/gtest.h>

#include <string>

#include "MenuSessionFixture.h"
#include "game/gameplay/TruckController.h"
#include "game/gameplay/gamePlayHandler.h"
#include "game/level/helpController.h"
#include "game/progress/StoreManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Text.h"

namespace {

constexpr int kSecond = 35;  // headless frames

class PlayerKeysTest : public sc::test::MenuSessionFixture {
  protected:
    // A start straight into a level, as `--level` does.
    void launchLevel(int level, int truck = 0) {
        session.reset();
        resetProcess();
        sc::app::LaunchOptions options;
        options.headless = true;
        options.contentDir = SC_CONTENT_DIR;
        options.dataDir = dir.string();
        options.level = level;
        options.truck = truck;
        session = std::make_unique<sc::app::GameSession>(options, sc::app::addHeadlessModules);
    }

    void push(sc::InputEvent::Type type, const std::string& key) {
        session->input().push(sc::InputEvent{type, key});
    }
    void keyDown(const std::string& key) { push(sc::InputEvent::Type::KeyDown, key); }
    void keyUp(const std::string& key) { push(sc::InputEvent::Type::KeyUp, key); }
    void tapKey(const std::string& key) {
        keyDown(key);
        frame();
        keyUp(key);
        frame();
    }
    void padDown(const std::string& button) { push(sc::InputEvent::Type::PadButtonDown, button); }
    void padUp(const std::string& button) { push(sc::InputEvent::Type::PadButtonUp, button); }
    void tapPad(const std::string& button) {
        padDown(button);
        frame();
        padUp(button);
        frame();
    }

    game::helpController* hints() { return runtime().FindObjectOfType<game::helpController>(); }
    bool hintShown(int state) {
        game::helpController* h = hints();
        return h && h->isHelpShown && h->helpState == state;
    }
    std::string hintText(const std::string& panel) {
        const sc::SceneObject* text = runtime().Find("Canvas/HelpOverlay/" + panel + "/Text");
        const sc::Text* label = text ? text->GetComponent<sc::Text>() : nullptr;
        return label ? label->text : "";
    }
};

TEST_F(PlayerKeysTest, TheLoadingPictureGoesOnceTheMenuIsIn) {
    launch();
    ASSERT_TRUE(waitFor([&] { return shown("AdManager/Popups/Welcome"); }, 5 * kSecond));
    waitFor([] { return false; }, kSecond);  // the popup's half-second back lock
    tapKey("escape");                        // back on the welcome popup claims its bonus
    EXPECT_EQ(game::StoreManager::GetCoins(), 1000);
    EXPECT_TRUE(shown("AdManager/Popups/Loading"));
    ASSERT_TRUE(waitFor([&] { return sceneIs("Menu_New"); }, 3 * kSecond));
    frame();
    EXPECT_FALSE(shown("AdManager/Popups/Loading"));

    // Every later launch shows it on the way to the menu too.
    launch();
    ASSERT_TRUE(waitFor([&] { return shown("AdManager/Popups/Loading"); }, 5 * kSecond));
    ASSERT_TRUE(waitFor([&] { return sceneIs("Menu_New"); }, 3 * kSecond));
    frame();
    EXPECT_FALSE(shown("AdManager/Popups/Loading"));
    EXPECT_EQ(game::StoreManager::GetCoins(), 1000);
}

TEST_F(PlayerKeysTest, AKeyboardPlayerGoesThroughTheHintsOfLevelOne) {
    launchLevel(1);
    tapKey("x");  // the keyboard is the device used last
    ASSERT_TRUE(waitFor([&] { return hintShown(1); }, 3 * kSecond));
    EXPECT_EQ(sc::Time::timeScale(), 0.0f);
    EXPECT_NE(hintText("Help1").find("Up or W"), std::string::npos) << hintText("Help1");
    keyDown("up");
    frame();
    EXPECT_FALSE(hints()->isHelpShown);
    EXPECT_EQ(sc::Time::timeScale(), 1.0f);

    ASSERT_TRUE(waitFor([&] { return hintShown(2); }, 10 * kSecond)) << "the truck drove to the tilt zone";
    EXPECT_NE(hintText("Help2").find("Left or A"), std::string::npos) << hintText("Help2");
    tapKey("right");
    EXPECT_FALSE(hints()->isHelpShown);

    ASSERT_TRUE(waitFor([&] { return hintShown(3); }, 10 * kSecond)) << "the truck drove to the fire zone";
    EXPECT_NE(hintText("Help3").find("Space"), std::string::npos) << hintText("Help3");
    keyDown("space");
    frame();
    EXPECT_FALSE(hints()->isHelpShown);
    EXPECT_TRUE(game::gamePlayHandler::Instance()->isFireNormal) << "the same press fires";
    keyUp("space");
    keyUp("up");
    frame();
    EXPECT_EQ(sc::Prefs::GetInt("HelpDone", 0), 1);
}

TEST_F(PlayerKeysTest, AGamepadPlayerGoesThroughTheHintsOfLevelOne) {
    launchLevel(1);
    tapPad("y");
    ASSERT_TRUE(waitFor([&] { return hintShown(1); }, 3 * kSecond));
    EXPECT_NE(hintText("Help1").find("left stick"), std::string::npos) << hintText("Help1");
    padDown("dpup");
    frame();
    EXPECT_FALSE(hints()->isHelpShown);

    ASSERT_TRUE(waitFor([&] { return hintShown(2); }, 10 * kSecond));
    tapPad("dpright");
    EXPECT_FALSE(hints()->isHelpShown);

    ASSERT_TRUE(waitFor([&] { return hintShown(3); }, 10 * kSecond));
    EXPECT_NE(hintText("Help3").find("Hold A"), std::string::npos) << hintText("Help3");
    tapPad("a");
    EXPECT_FALSE(hints()->isHelpShown);
    padUp("dpup");
    frame();
    EXPECT_EQ(sc::Prefs::GetInt("HelpDone", 0), 1);
}

TEST_F(PlayerKeysTest, ReversingOffTheStartOfTheTrackEndsInTheFailScreenAndBackLeadsHome) {
    launchLevel(3);
    frame();
    keyDown("down");
    bool paused = false;
    ASSERT_TRUE(waitFor(
        [&] {
            paused = paused || shown("Canvas/Pause");
            return shown("Canvas/LevelFail");
        },
        20 * kSecond))
        << "the truck fell for ever";
    keyUp("down");
    EXPECT_FALSE(paused);
    // The fail screen's interstitial owns the screen while it plays.
    ASSERT_TRUE(waitFor([] { return !sc::AdService::isShowing(); }, 6 * kSecond));
    tapKey("escape");
    ASSERT_TRUE(waitFor([&] { return sceneIs("Menu_New"); }, kSecond));
    EXPECT_FALSE(shown("Canvas/Pause"));
}

TEST_F(PlayerKeysTest, ALevelStartedDirectlyHasItsMotorSound) {
    launchLevel(2);
    frame();
    const game::TruckController* truck = game::TruckController::Instance();
    ASSERT_NE(truck, nullptr);
    EXPECT_FALSE(truck->accelAudio->mute);
    EXPECT_TRUE(truck->accelAudio->isPlaying());
}

}  // namespace
