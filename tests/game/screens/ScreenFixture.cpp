/*
 * Runs the boot, menu and level scenes headless, from small JSON scenes built in this file.
 * SetUp() registers the component types, clears the state that outlives a runtime and writes the
 * scenes; boot() then starts a fresh runtime on them, and startLevel() or startMenu() goes on to
 * the scene under test. Tests find objects by path, press buttons with click() and reach hidden
 * screens with call(). The runtime exists only from boot() on, so one of the three start methods
 * must come before any lookup. Prefs, ad state, class state and the log capture are shared by the
 * whole process, which is why both SetUp() and TearDown() reset them.
 */
#include "tests/game/screens/ScreenFixture.h"

#include <algorithm>

#include "game/audio/AudioTypes.h"
#include "game/audio/BGSoundManager.h"
#include "game/audio/PlaySound.h"
#include "game/audio/SoundManager.h"
#include "game/gameplay/GameplayTypes.h"
#include "game/screens/ScreensTypes.h"
#include "game/services/ServicesTypes.h"
#include "platform/ads/AdService.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSubsystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Log.h"
#include "platform/display/DisplayBackend.h"
#include "platform/display/DisplayService.h"
#include "platform/physics2d/Physics2DTypes.h"
#include "platform/physics3d/Physics3DTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/storage/Prefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTypes.h"

namespace game::test {

namespace {

// Keeps every link the game asks to open.
class LinkRecorder final : public sc::DisplayBackend {
  public:
    // The list is shared with the fixture because the recorder itself is handed to the display
    // service and goes away with the runtime. Links opened before a reboot stay in the list.
    explicit LinkRecorder(std::shared_ptr<std::vector<std::string>> links) : links_(std::move(links)) {}
    void setNeverSleep(bool) override {}
    void setVSyncCount(int) override {}
    void openUrl(const std::string& url) override { links_->push_back(url); }

  private:
    std::shared_ptr<std::vector<std::string>> links_;
};

// A button under the screen `screen` (a path) that calls `op` of `type` on it.
std::string buttonObject(const std::string& name, const std::string& screen, const std::string& type,
                         const std::string& op) {
    // For example, name "Close", screen "Canvas/Crash", type "crashPage" and op "Close" give a
    // button whose click runs Close on the crashPage of Canvas/Crash. The strings are pasted in
    // without escaping, so they must not contain quotes or backslashes.
    return R"({"name": ")" + name + R"(", "components": [{"type": "Image"}, {"type": "Button", "onClick": [
               {"target": {"ref": ")" +
           screen + R"("}, "component": ")" + type + R"(", "op": ")" + op + R"("}]}]})";
}

std::string textObject(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "Text"}]})";
}

// The popups and the loading image start inactive, so a test that finds one active knows the game
// switched it on. Refs are full paths from the scene root: renaming or moving an object means
// changing its refs too.
std::string bootScene() {
    return R"({"objects": [
        {"name": "AdManager",
         "components": [
            {"type": "AdManager", "Ratepopup": {"ref": "AdManager/RatePopup"},
             "Welcomepopup": {"ref": "AdManager/Welcome"}, "Welcomebackpoup": {"ref": "AdManager/WelcomeBack"},
             "loadingimage": {"ref": "AdManager/Loading"}},
            {"type": "AdNetworkScript"}],
         "children": [
            {"name": "Welcome", "active": false},
            {"name": "WelcomeBack", "active": false},
            {"name": "Loading", "active": false},
            {"name": "RatePopup", "active": false,
             "components": [{"type": "rate", "closebtn": {"ref": "AdManager/RatePopup/Close"}}],
             "children": [{"name": "Close", "active": false}]},
            {"name": "TestMenu", "components": [{"type": "testmenu"}]}]}
    ]})";
}

// Only the settings page has a body here. The level selection and garage names resolve to the
// doubles registered in SetUp(), so a bare object is enough for them.
std::string menuScene() {
    const std::string page = "Canvas/Settings";
    return R"({"objects": [
        {"name": "MenuPage", "components": [{"type": "MenuPageHandler"}]},
        {"name": "LevelSelection", "components": [{"type": "LevelSelectionHandler"}]},
        {"name": "Garage", "components": [{"type": "GaragePage"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Settings",
             "components": [{"type": "settingsPage", "soundOn": {"ref": "Canvas/Settings/SoundOn"},
                             "soundOff": {"ref": "Canvas/Settings/SoundOff"},
                             "popUp": {"ref": "Canvas/Settings/PopUp"}, "backBtn": {"ref": "Canvas/Settings/Back"}}],
             "children": [
                {"name": "SoundOn"}, {"name": "SoundOff"}, {"name": "PopUp", "position": [0, 0, 0]},
                )" +
           buttonObject("Back", page, "settingsPage", "Close") + ",\n" +
           buttonObject("Sound", page, "settingsPage", "SoundOnOff") + ",\n" +
           buttonObject("MoreGames", page, "settingsPage", "moreGamesClick") + R"(]}]}
    ]})";
}

// Each ref in the component must match a child listed below it by full path, so the two lists have
// to change together. The pieces are joined as plain text, with the commas between children
// written by hand.
std::string levelCompleteScreen() {
    const std::string s = "Canvas/LevelComplete";
    // Fixes the target screen and component type. The op can differ from the button's name:
    // Continue runs Next, and Replay runs Retry.
    auto b = [&](const std::string& name, const std::string& op) {
        return buttonObject(name, s, "LevelComplete", op);
    };
    return R"({"name": "LevelComplete",
        "components": [{"type": "LevelComplete",
            "fillStars": [{"ref": "Canvas/LevelComplete/Star1"}, {"ref": "Canvas/LevelComplete/Star2"},
                          {"ref": "Canvas/LevelComplete/Star3"}],
            "popUp": {"ref": "Canvas/LevelComplete/PopUp"}, "closeBtn": {"ref": "Canvas/LevelComplete/Close"},
            "watchVideoBtn": {"ref": "Canvas/LevelComplete/WatchVideo"},
            "currentBalObj": {"ref": "Canvas/LevelComplete/Balance"}, "homeBtn": {"ref": "Canvas/LevelComplete/Home"},
            "rateBtn": {"ref": "Canvas/LevelComplete/Rate"}, "continueBtn": {"ref": "Canvas/LevelComplete/Continue"},
            "replayBtn": {"ref": "Canvas/LevelComplete/Replay"}, "rewardBtn": {"ref": "Canvas/LevelComplete/Reward"},
            "totalCoinsTxt": {"ref": "Canvas/LevelComplete/TotalCoins"},
            "rewardCoinsTxt": {"ref": "Canvas/LevelComplete/RewardCoins"},
            "CurrentBalance": {"ref": "Canvas/LevelComplete/Balance/CurrentBalance"},
            "recordTxt": {"ref": "Canvas/LevelComplete/Record"},
            "awardBanner": {"ref": "Canvas/LevelComplete/AwardBanner"},
            "awardTxt": {"ref": "Canvas/LevelComplete/AwardBanner/Text"}}],
        "children": [
            {"name": "Star1"}, {"name": "Star2"}, {"name": "Star3"},
            {"name": "PopUp", "position": [10, 20, 0]},
            {"name": "Balance", "position": [400, 300, 0], "children": [)" +
           textObject("CurrentBalance") + "]},\n" + textObject("TotalCoins") + ",\n" +
           textObject("RewardCoins") + ",\n" + textObject("Record") +
           R"(,
{"name": "AwardBanner", "active": false, "children": [)" +
           textObject("Text") + "]},\n" + b("Close", "Close") + ",\n" + b("WatchVideo", "WatchVideoNEarn") +
           ",\n" + b("Home", "Home") + ",\n" + b("Rate", "rateClick") + ",\n" + b("Continue", "Next") +
           ",\n" + b("Replay", "Retry") + ",\n" + b("Reward", "RewardX2") + "]}";
}

// Built like the level complete screen, but with LevelFail's own op names: Replay runs replay and
// Home runs GoToHome.
std::string levelFailScreen() {
    const std::string s = "Canvas/LevelFail";
    auto b = [&](const std::string& name, const std::string& op) {
        return buttonObject(name, s, "LevelFail", op);
    };
    return R"({"name": "LevelFail",
        "components": [{"type": "LevelFail",
            "totalCoinsTxt": {"ref": "Canvas/LevelFail/TotalCoins"},
            "rewardCoinsTxt": {"ref": "Canvas/LevelFail/RewardCoins"},
            "popUp": {"ref": "Canvas/LevelFail/PopUp"}, "closeBtn": {"ref": "Canvas/LevelFail/Close"},
            "replayBtn": {"ref": "Canvas/LevelFail/Replay"}, "watchVideoBtn": {"ref": "Canvas/LevelFail/WatchVideo"},
            "currentBalObj": {"ref": "Canvas/LevelFail/Balance"}, "homeBtn": {"ref": "Canvas/LevelFail/Home"},
            "rateBtn": {"ref": "Canvas/LevelFail/Rate"},
            "CurrentBalance": {"ref": "Canvas/LevelFail/Balance/CurrentBalance"}}],
        "children": [
            {"name": "PopUp"},
            {"name": "Balance", "children": [)" +
           textObject("CurrentBalance") + "]},\n" + textObject("TotalCoins") + ",\n" +
           textObject("RewardCoins") + ",\n" + textObject("Record") +
           R"(,
{"name": "AwardBanner", "active": false, "children": [)" +
           textObject("Text") + "]},\n" + b("Close", "Close") + ",\n" + b("Replay", "replay") + ",\n" +
           b("WatchVideo", "WatchVideoNEarn") + ",\n" + b("Home", "GoToHome") + ",\n" +
           b("Rate", "rateClick") + "]}";
}

// Offers the two ways out of a crash: the video that resumes the run, and Close, which leads on to
// the level fail screen.
std::string crashScreen() {
    const std::string s = "Canvas/Crash";
    return R"({"name": "Crash",
        "components": [{"type": "crashPage", "WatchResumeLevel": {"ref": "Canvas/Crash/WatchResume"},
                        "popUp": {"ref": "Canvas/Crash/PopUp"}, "closeBtn": {"ref": "Canvas/Crash/Close"}}],
        "children": [{"name": "PopUp"},
            )" +
           buttonObject("WatchResume", s, "crashPage", "watchVideoToResume") + ",\n" +
           buttonObject("Close", s, "crashPage", "Close") + "]}";
}

// pauseBtn points out of the panel to the Hud, since the panel switches that button off while it
// is open. The panel is not marked inactive here, yet it is hidden once the level's first frame
// has run.
std::string pauseScreen() {
    const std::string s = "Canvas/Pause";
    auto b = [&](const std::string& name, const std::string& op) {
        return buttonObject(name, s, "pausePanel", op);
    };
    return R"({"name": "Pause",
        "components": [{"type": "pausePanel", "soundOn": {"ref": "Canvas/Pause/SoundOn"},
                        "soundOff": {"ref": "Canvas/Pause/SoundOff"}, "pauseBtn": {"ref": "Canvas/Hud/PauseButton"}}],
        "children": [{"name": "SoundOn"}, {"name": "SoundOff"},
            )" +
           b("Resume", "Close") + ",\n" + b("Retry", "retryClick") + ",\n" + b("Home", "homeClick") + ",\n" +
           b("Sound", "SoundOnOff") + "]}";
}

// All five truck slots name the one template written in SetUp(), so the choice of slot makes no
// difference to the truck. The four screens share one Canvas with the Hud, which gives the paths
// the tests use, such as Canvas/Hud/PauseButton.
std::string levelScene() {
    return R"({"objects": [
        {"name": "Sounds", "components": [{"type": "AudioClipManager",
             "Sounds": ["music_level", "button", "shot", "engine_idle", "engine_drive", "level_complete", "level_fail"]}]},
        {"name": "Main Camera", "components": [
            {"type": "gamePlayHandler",
             "cars": ["trucks/test", "trucks/test", "trucks/test", "trucks/test", "trucks/test"],
             "timeBar": {"ref": "Canvas/Hud/TimeBar"}, "btnsParent": {"ref": "Canvas/Hud/Buttons"},
             "star1Value": 0.3, "star2Value": 0.5, "star3Value": 0.7}]},
        {"name": "Hints", "components": [{"type": "helpController"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Hud", "children": [
                {"name": "TimeBar", "components": [{"type": "Image"}]},
                {"name": "Buttons"},
                {"name": "PauseButton", "components": [{"type": "Image"}, {"type": "Button", "onClick": [
                    {"target": {"ref": "Main Camera"}, "component": "gamePlayHandler", "op": "pauseClick"}]}]}]},
            )" +
           levelCompleteScreen() + ",\n" + levelFailScreen() + ",\n" + crashScreen() + ",\n" + pauseScreen() +
           R"(]}
    ]})";
}

}  // namespace

// Ads load without delay and close themselves, an interstitial after 0.2 s and a rewarded video
// after 1 s. The waits in the tests are chosen to fit these times, so a change here can break
// them. boot() replaces the ad mode with the fixture's own.
std::string ScreenFixture::projectJson() {
    return R"({"tags": ["Player", "Path"], "layers": ["Default"],
               "scenes": ["Boot", "Loader", "Menu_New", "Theme1"],
               "settings": {"ads": {"mode": "always", "loadDelay": 0, "interstitialDuration": 0.2,
                                    "rewardedDuration": 1.0, "autoClose": true, "autoLoadRewarded": true,
                                    "retryDelay": 0.5, "appKey": "8f3a0c2d1",
                                    "packageName": "org.example.steelconvoy", "developerId": "Example Dev & Co"}}})";
}

void ScreenFixture::SetUp() {
    sc::registerPhysics2DTypes();
    sc::registerPhysics3DTypes();
    sc::registerRenderTypes();
    sc::registerUiTypes();
    sc::registerTweenTypes();
    sc::registerAudioTypes();
    registerGameAudioTypes();
    registerGameplayTypes();
    registerScreensTypes();
    registerServicesTypes();
    // The doubles are registered after the game's own types, under the names the scenes use, so
    // that a real type of the same name cannot take their place.
    sc::registerComponent<LevelSelectionDouble>("LevelSelectionHandler");
    sc::registerComponent<GarageDouble>("GaragePage");
    sc::registerComponent<HelpDouble>("helpController");
    // These values live outside any runtime. Without the resets a test would start with the flags,
    // coins or ad state of the one before it.
    sc::Registry::resetClassState();
    sc::Prefs::reset();
    sc::AdService::reset();
    // Lines are collected from here to the end of the test and are not cleared by boot(), so
    // counts cover every boot of the test.
    sc::log::setCapture([this](sc::LogLevel, std::string_view line) { logLines.emplace_back(line); });

    files.scene("Boot", bootScene());
    files.scene("Loader", R"({"objects": []})");
    files.scene("Menu_New", menuScene());
    files.scene("Theme1", levelScene());
    // The name must match the entries in the level scene's cars list, and the Player tag must be
    // among the project's tags.
    files.templ("trucks/test",
                R"({"name": "Truck", "tag": "Player", "components": [{"type": "TruckController"}]})");
}

void ScreenFixture::TearDown() {
    // The runtime goes first, while the ad service, the log capture and the class state that its
    // components may still use are in place.
    runtime.reset();
    sc::AdService::reset();
    // The capture holds a pointer to this fixture, so it has to be gone before the fixture is.
    sc::log::setCapture(nullptr);
    sc::Registry::resetClassState();
    sc::Prefs::reset();
}

void ScreenFixture::boot() {
    // Destroys the old runtime before the new one is built. The assignment below alone would
    // create the new one while the old one still lived.
    runtime.reset();
    sc::AdService::reset();  // a new app start
    runtime = std::make_unique<sc::Runtime>(sc::RuntimeOptions{files.dir()});
    runtime->addSubsystem<sc::AudioSubsystem>();
    runtime->addSubsystem<sc::DisplayService>(std::make_unique<LinkRecorder>(links));
    // The value is JSON text, so the mode needs its own quotes. It has to be set before the Boot
    // scene loads, so that the ad code there starts with it.
    runtime->project().set("ads.mode", "\"" + adMode + "\"");
    runtime->loadSceneNow("Boot");
    frames(1);
}

void ScreenFixture::startLevel(int levelNumber) {
    // Level numbers count from 1. These are statics that boot() leaves alone, so they can be set
    // first and are in place when the level scene loads.
    gamePlayHandler::selectedLevelIndex = levelNumber;
    gamePlayHandler::selectedCarIndex = 0;
    // Two levels share one entry and the division drops the remainder: levels 1 and 2 give 0,
    // levels 3 and 4 give 1.
    gamePlayHandler::selectedLevelFromAry = (levelNumber - 1) / 2;
    boot();
    runtime->loadSceneNow("Theme1");
    frames(1);
}

void ScreenFixture::startMenu() {
    // The menu scene has no AdManager of its own. It relies on the one from the Boot scene, so
    // Boot must be loaded first.
    boot();
    runtime->loadSceneNow("Menu_New");
    frames(1);
}

sc::SceneObject& ScreenFixture::object(const std::string& path) const {
    sc::SceneObject* found = runtime->Find(path);
    // A wrong path ends the test with the path in the message, where a null pointer would crash
    // the whole run.
    if (!found) throw std::runtime_error("no object at " + path);
    return *found;
}

sc::Button* ScreenFixture::button(const std::string& path) const {
    // Null when the object exists but has no Button. A missing object throws in object().
    return object(path).GetComponent<sc::Button>();
}

std::string ScreenFixture::text(const std::string& path) const {
    const sc::Text* label = object(path).GetComponent<sc::Text>();
    // The marker keeps a missing Text component apart from a label that is merely empty.
    return label ? label->text : "<no text>";
}

bool ScreenFixture::click(const std::string& path) const {
    sc::Button* b = button(path);
    // Refuses what a player could not press: an object without a Button, one switched off, or one
    // under a hidden screen even if the button itself is active. Tests use the result to check
    // that a button can be pressed.
    if (!b || !b->interactable || !object(path).activeInHierarchy()) return false;
    // The calls run right here without a frame, so a test must run one itself to see a scene load
    // they asked for.
    for (const sc::ButtonCall& c : b->onClick)
        c.invoke(path);
    return true;
}

void ScreenFixture::call(const std::string& typeName, const std::string& op) const {
    std::vector<sc::Component*> all;
    // The `true` takes in inactive objects, so call("LevelFail", "Open") reaches a screen that is
    // still hidden and that click() would refuse.
    runtime->FindObjectsOfType(all, true);
    for (sc::Component* c : all) {
        // Only the first component of the type is called, so the name should be unique in the
        // loaded scenes.
        if (c->type().name != typeName) continue;
        const sc::OpInfo* info = c->type().findOp(op);
        if (!info) throw std::runtime_error(typeName + " has no operation " + op);
        // The argument is left at its default, so this suits operations that need none.
        info->call(*c, sc::OpArg{});
        return;
    }
    throw std::runtime_error("no " + typeName + " in the loaded scenes");
}

bool ScreenFixture::logged(const std::string& line) const {
    return loggedCount(line) > 0;
}

int ScreenFixture::loggedCount(const std::string& line) const {
    // Compares whole lines: "Ad Show" does not count a longer line that contains it.
    return static_cast<int>(std::count(logLines.begin(), logLines.end(), line));
}

float ScreenFixture::musicVolume() const {
    return BGSoundManager::Instance()->source()->volume;
}

std::vector<float> ScreenFixture::busyVoiceVolumes() const {
    std::vector<float> out;
    for (const auto& voice : SoundManager::Instance()->AudioSources) {
        // Leaves out empty slots and voices that play nothing, so the size of the result is the
        // number of sounds being played. The order is that of the pool, not of the start times.
        if (voice && voice->isPlayingClip) out.push_back(voice->source()->volume);
    }
    return out;
}

}  // namespace game::test
