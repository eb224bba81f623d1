// The focus on the shipped content: every page and popup of every scene has a FocusScope whose
// main button lies inside it, and in the menus, driven by real key events only, each page that
// opens puts the focus on a button of its own.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "MenuSessionFixture.h"
#include "game/progress/StoreManager.h"
#include "platform/audio/AudioEngine.h"
#include "platform/input/InputSystem.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Focus.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Slider.h"

namespace {

using sc::InputEvent;

bool below(const sc::SceneObject& object, const sc::SceneObject& ancestor) {
    for (const sc::SceneObject* o = &object; o; o = o->parent()) {
        if (o == &ancestor) return true;
    }
    return false;
}

class MenuFocusTest : public sc::test::MenuSessionFixture {
  protected:
    void launchWith(sc::app::LaunchOptions options) {
        session.reset();
        resetProcess();
        options.headless = true;
        options.contentDir = SC_CONTENT_DIR;
        options.dataDir = dir.string();
        session = std::make_unique<sc::app::GameSession>(options, sc::app::addHeadlessModules);
    }

    // Every FocusScope of the loaded scenes (on or off), by object path, with its main button's
    // path ("" for none).
    std::map<std::string, std::string> scopes() {
        std::map<std::string, std::string> out;
        const sc::TypeInfo* type = sc::Registry::find<sc::FocusScope>();
        for (sc::Component* c : runtime().componentsOfClass(*type)) {
            const auto* scope = static_cast<sc::FocusScope*>(c);
            const sc::Button* main = scope->firstSelected.get();
            if (main) {
                EXPECT_TRUE(below(main->gameObject(), scope->gameObject()))
                    << main->gameObject().path() << " lies outside " << scope->gameObject().path();
            }
            out[scope->gameObject().path()] = main ? main->gameObject().path() : "";
        }
        return out;
    }

    std::string focused() {
        const sc::Button* b = sc::Focus::current();
        return b ? b->gameObject().path() : "none";
    }
    void key(const std::string& name) {
        session->input().push({InputEvent::Type::KeyDown, name});
        frame();
        session->input().push({InputEvent::Type::KeyUp, name});
        frame();
    }
    // Tab until `path` has the focus; false when a whole round never reached it.
    bool tabTo(const std::string& path) {
        for (int i = 0; i < 40; ++i) {
            if (focused() == path) return true;
            key("tab");
        }
        return focused() == path;
    }
    // Waits until the focus is on `path`.
    bool focusLandsOn(const std::string& path, int budget = 35 * 3) {
        return waitFor([&] { return focused() == path; }, budget);
    }
};

TEST_F(MenuFocusTest, EveryPageAndPopupOfTheShippedScenesHasAScopeWithItsMainButtonInside) {
    const std::map<std::string, std::string> boot = {
        {"AdManager/Popups/Welcome", "AdManager/Popups/Welcome/Claim"},
        {"AdManager/Popups/WelcomeBack", "AdManager/Popups/WelcomeBack/Claim"},
        {"AdManager/Popups/RatePopup", "AdManager/Popups/RatePopup/Rate"},
        {"AdManager/Popups/Loading", ""},  // nothing to press while it shows
    };
    launch();
    EXPECT_EQ(scopes(), boot);

    sc::app::LaunchOptions menu;
    menu.scene = "Menu_New";
    launchWith(menu);
    const std::map<std::string, std::string> menus = {
        {"Canvas/MenuPage", "Canvas/MenuPage/Play"},
        {"Canvas/Settings", "Canvas/Settings/PopUp/Sound"},
        {"Canvas/LevelSelection", "Canvas/LevelSelection/ViewAnchor/LevelsView/Levels/Level1/Unlocked"},
        {"Canvas/Weapons", "Canvas/Weapons/Weapon0"},
        {"Canvas/Garage", "Canvas/Garage/Play"},
        {"Canvas/Garage/ExtraCoins", "Canvas/Garage/ExtraCoins/Watch"},
        {"Canvas/Garage/Loading", ""},
        {"Canvas/Quit", "Canvas/Quit/No"},
        {"Canvas/Records", "Canvas/Records/Back"},
        {"Canvas/Awards", "Canvas/Awards/Back"},
    };
    EXPECT_EQ(scopes(), menus);

    std::map<std::string, std::string> level = boot;
    level.insert({
        {"Canvas/Pause", "Canvas/Pause/Resume"},
        {"Canvas/Crash", "Canvas/Crash/WatchResume"},
        {"Canvas/LevelFail", "Canvas/LevelFail/Replay"},
        {"Canvas/LevelComplete", "Canvas/LevelComplete/Continue"},
    });
    for (int number : {1, 2}) {  // Theme1 and Theme2
        sc::app::LaunchOptions start;
        start.level = number;
        launchWith(start);
        EXPECT_EQ(scopes(), level) << "level " << number;
    }
}

// The settings' volume sliders beside the sound switch, by real key and pad events: down from
// the switch to the music slider, left and right (arrows and d-pad) change it, the new volume is
// stored and is the music bus's gain at once; the effects slider below likewise. The switch keeps
// its keys.
TEST_F(MenuFocusTest, TheVolumeSlidersAreReachedAndChangedByKeysAndPadStoredAndHeardAtOnce) {
    sc::app::LaunchOptions menu;
    menu.scene = "Menu_New";
    launchWith(menu);
    ASSERT_TRUE(focusLandsOn("Canvas/MenuPage/Play"));
    key("down");  // the first key only shows the focus
    ASSERT_TRUE(tabTo("Canvas/MenuPage/Settings"));
    key("return");
    ASSERT_TRUE(focusLandsOn("Canvas/Settings/PopUp/Sound"));
    const auto slider = [&](const std::string& name) {
        return runtime().Find("Canvas/Settings/PopUp/" + name)->GetComponent<sc::Slider>();
    };
    EXPECT_EQ(slider("MusicVolume")->value, 100.0f) << "nothing stored: full volume";
    const float fullMusic = sc::AudioEngine::busGain(sc::AudioBus::Music);
    const float fullShots = sc::AudioEngine::busGain(sc::AudioBus::Weapons);

    key("down");
    ASSERT_EQ(focused(), "Canvas/Settings/PopUp/MusicVolume");
    key("left");
    key("left");
    EXPECT_EQ(focused(), "Canvas/Settings/PopUp/MusicVolume") << "left and right stay on the slider";
    EXPECT_EQ(sc::Prefs::GetInt("musicVolume", -1), 90);
    EXPECT_NEAR(sc::AudioEngine::busGain(sc::AudioBus::Music), fullMusic * 0.9f, 1e-4f);
    session->input().push({InputEvent::Type::PadButtonDown, "dpright"});
    frame();
    session->input().push({InputEvent::Type::PadButtonUp, "dpright"});
    frame();
    EXPECT_EQ(sc::Prefs::GetInt("musicVolume", -1), 95);

    key("down");
    ASSERT_EQ(focused(), "Canvas/Settings/PopUp/EffectsVolume");
    for (int i = 0; i < 3; ++i)
        key("left");
    EXPECT_EQ(sc::Prefs::GetInt("effectsVolume", -1), 85);
    EXPECT_NEAR(sc::AudioEngine::busGain(sc::AudioBus::Weapons), fullShots * 0.85f, 1e-4f);
    EXPECT_NEAR(sc::AudioEngine::busGain(sc::AudioBus::Music), fullMusic * 0.95f, 1e-4f);
    EXPECT_EQ(sc::Prefs::GetInt("mkey", -1), 1) << "the switch keeps its keys";
    EXPECT_EQ(sc::Prefs::GetInt("skey", -1), 1);

    // A new start reads them back into the sliders and the mix.
    launchWith(menu);
    ASSERT_TRUE(focusLandsOn("Canvas/MenuPage/Play"));
    key("down");
    ASSERT_TRUE(tabTo("Canvas/MenuPage/Settings"));
    key("return");
    ASSERT_TRUE(focusLandsOn("Canvas/Settings/PopUp/Sound"));
    EXPECT_EQ(slider("MusicVolume")->value, 95.0f);
    EXPECT_EQ(slider("EffectsVolume")->value, 85.0f);
    EXPECT_NEAR(sc::AudioEngine::busGain(sc::AudioBus::Weapons), fullShots * 0.85f, 1e-4f);
}

TEST_F(MenuFocusTest, TheWelcomePopupIsClaimedByKeys) {
    launch();
    ASSERT_TRUE(focusLandsOn("AdManager/Popups/Welcome/Claim", 35 * 6));
    EXPECT_FALSE(sc::Focus::shown());
    key("return");  // the first key only shows the focus
    EXPECT_TRUE(sc::Focus::shown());
    EXPECT_TRUE(shown("AdManager/Popups/Welcome"));
    key("return");
    EXPECT_FALSE(shown("AdManager/Popups/Welcome"));
    EXPECT_EQ(game::StoreManager::GetCoins(), 1000);
    ASSERT_TRUE(waitFor([&] { return sceneIs("Menu_New"); }, 35 * 5));
}

TEST_F(MenuFocusTest, EachMenuPageOpenedByKeysGetsTheFocusOnItsOwnButton) {
    sc::app::LaunchOptions menu;
    menu.scene = "Menu_New";
    launchWith(menu);
    ASSERT_TRUE(focusLandsOn("Canvas/MenuPage/Play"));
    key("down");  // the first key only shows the focus
    EXPECT_TRUE(sc::Focus::shown());
    EXPECT_EQ(focused(), "Canvas/MenuPage/Play");

    ASSERT_TRUE(tabTo("Canvas/MenuPage/Settings"));
    key("return");
    ASSERT_TRUE(focusLandsOn("Canvas/Settings/PopUp/Sound"));
    ASSERT_TRUE(tabTo("Canvas/Settings/Back"));
    key("return");
    ASSERT_TRUE(focusLandsOn("Canvas/MenuPage/Play"));  // a page opens on its main button
    ASSERT_TRUE(tabTo("Canvas/MenuPage/Rate"));

    key("escape");  // the game's back key: the quit popup
    ASSERT_TRUE(focusLandsOn("Canvas/Quit/No"));
    key("left");
    EXPECT_EQ(focused(), "Canvas/Quit/Yes");
    key("right");
    key("return");
    ASSERT_TRUE(focusLandsOn("Canvas/MenuPage/Rate"));  // a popup hands it back to its opener
    EXPECT_FALSE(shown("Canvas/Quit"));

    ASSERT_TRUE(tabTo("Canvas/MenuPage/Play"));
    key("return");
    const std::string levels = "Canvas/LevelSelection/ViewAnchor/LevelsView/Levels";
    ASSERT_TRUE(focusLandsOn(levels + "/Level1/Unlocked"));
    ASSERT_TRUE(tabTo("Canvas/LevelSelection/WeaponsBtn"));
    key("return");
    ASSERT_TRUE(focusLandsOn("Canvas/Weapons/Weapon0"));
    ASSERT_TRUE(tabTo("Canvas/Weapons/Close"));
    key("return");
    ASSERT_TRUE(focusLandsOn("Canvas/LevelSelection/WeaponsBtn"));

    ASSERT_TRUE(tabTo(levels + "/Level1/Unlocked"));
    key("return");
    // The garage opens with its extra coins popup in front of it.
    ASSERT_TRUE(focusLandsOn("Canvas/Garage/ExtraCoins/Watch"));
    ASSERT_TRUE(waitFor([&] { return pressable("Canvas/Garage/ExtraCoins/Close"); }, 35 * 5));
    key("up");
    EXPECT_EQ(focused(), "Canvas/Garage/ExtraCoins/Close");
    key("return");
    ASSERT_TRUE(focusLandsOn("Canvas/Garage/Play"));
    key("return");
    ASSERT_TRUE(waitFor([&] { return sceneIs("Theme1"); }, 35 * 10));

    key("escape");  // pause
    ASSERT_TRUE(focusLandsOn("Canvas/Pause/Resume"));
    key("return");
    ASSERT_TRUE(waitFor([&] { return !shown("Canvas/Pause"); }, 35));
    frame();
    EXPECT_EQ(focused(), "none");  // driving: no scope, the keys are the truck's
    EXPECT_TRUE(uiErrors.empty()) << uiErrors.front();
}

}  // namespace
