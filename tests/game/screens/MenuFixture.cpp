/*
 * Builds small boot, loader and menu scenes as JSON text and drives a Runtime over them for the
 * menu tests. SetUp clears the shared static state and writes the scene files but creates no
 * runtime, so a test calls boot or startMenu before it looks up or clicks anything. Objects are
 * found by full path, and those paths must match the names nested in the JSON, since the
 * references between components use them too. Log lines are captured for the whole test and
 * searched by whole line.
 */
#include "tests/game/screens/MenuFixture.h"

#include <algorithm>
#include <stdexcept>

#include "game/GameTypes.h"
#include "platform/ads/AdService.h"
#include "platform/audio/AudioSubsystem.h"
#include "platform/core/Log.h"
#include "platform/display/DisplayService.h"
#include "platform/notify/NotificationService.h"
#include "platform/render/RenderTypes.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTypes.h"

namespace game::test {

namespace {

// Gives {"ref": "Canvas/Quit"} for Canvas/Quit. None of these builders escapes its input, so names
// and values must not contain quotes or backslashes.
std::string refTo(const std::string& path) {
    return R"({"ref": ")" + path + R"("})";
}

// Builds one entry of an onClick or onBack list. arg is a finished JSON member, not a bare value:
// passing "int": 3 adds it after the op.
std::string call(const std::string& target, const std::string& type, const std::string& op,
                 const std::string& arg = "") {
    // The comma is written only when there is an arg, because a trailing comma would make the JSON
    // invalid.
    return R"({"target": )" + refTo(target) + R"(, "component": ")" + type + R"(", "op": ")" + op + "\"" +
           (arg.empty() ? "" : ", " + arg) + "}";
}

// onClick and children are pasted between square brackets, so each takes any number of objects
// already joined by commas. An empty onClick makes a button that can be pressed and does nothing.
std::string button(const std::string& name, const std::string& onClick, const std::string& children = "",
                   bool on = true) {
    return R"({"name": ")" + name + R"(", "active": )" + (on ? "true" : "false") +
           R"(, "components": [{"type": "Image"}, {"type": "Button", "onClick": [)" + onClick +
           R"(]}], "children": [)" + children + "]}";
}

std::string text(const std::string& name, const std::string& value = "") {
    return R"({"name": ")" + name + R"(", "components": [{"type": "Text", "text": ")" + value + R"("}]})";
}

// An object with no components is enough where a page only shows, hides or moves it.
std::string plain(const std::string& name, bool on = true) {
    return R"({"name": ")" + name + R"(", "active": )" + (on ? "true" : "false") + "}";
}

std::string bootScene() {
    const std::string ads = "AdManager";
    // The popups start hidden under AdManager, and the references to them repeat their full paths.
    // Going back from the welcome popup runs the same welcomeclaim as its Claim button, so both
    // ways out lead to the same call.
    return R"({"objects": [
        {"name": "AdManager", "components": [
            {"type": "AdManager", "Ratepopup": )" +
           refTo("AdManager/RatePopup") + R"(,
             "Welcomepopup": )" +
           refTo("AdManager/Welcome") + R"(, "Welcomebackpoup": )" + refTo("AdManager/WelcomeBack") + R"(,
             "loadingimage": )" +
           refTo("AdManager/Loading") + R"(},
            {"type": "AdNetworkScript"}, {"type": "BackButton"}, {"type": "RatePrompt"}],
         "children": [
            {"name": "Welcome", "active": false, "components": [{"type": "StackedPopup", "onBack": [)" +
           call(ads, "AdManager", "welcomeclaim") + R"(]}],
             "children": [)" +
           button("Claim", call(ads, "AdManager", "welcomeclaim")) + R"(]},
            {"name": "WelcomeBack", "active": false, "children": [)" +
           button("Claim", call(ads, "AdManager", "welcomebackclaim")) + "," +
           button("Video", call(ads, "AdManager", "welcomebackvideo")) + R"(]},
            {"name": "Loading", "active": false},
            {"name": "RatePopup", "active": false,
             "components": [{"type": "rate", "closebtn": )" +
           refTo("AdManager/RatePopup/Close") + R"(}, {"type": "StackedPopup"}],
             "children": [{"name": "Close", "active": false}]}]},
        {"name": "Splash", "components": [{"type": "XMLMenu", "splashimage": )" +
           refTo("Splash/Picture") + R"(},
                                           {"type": "EscapeKey"}],
         "children": [{"name": "Picture"}]},
        {"name": "Reminders", "components": [{"type": "NotificationManager", "_gameName": "Steel Convoy",
            "_notifications": [{"Message": "Your trucks miss you", "Delay": 24},
                               {"Message": "New coins wait in the garage", "Delay": 48},
                               {"Message": "The convoy rolls on", "Delay": 72}]}]},
        {"name": "FrameRate", "components": [{"type": "FPSDisplay"}, {"type": "KeepAcrossScenes"}]}
    ]})";
}

// Writes ten tiles. Both faces of a tile start active, so it is the page that has to switch one
// off, which lets a test notice a tile the page forgot.
std::string levelButtons() {
    const std::string page = "Canvas/LevelSelection";
    std::string out;
    for (int level = 1; level <= 10; ++level) {
        // The comma goes before every tile but the first, as JSON allows none after the last.
        if (level > 1) out += ",\n";
        // Tiles stand 300 apart, counted from level 1, so Level4 is at x = 1200. The strip
        // position test computes its expected value from this spacing.
        out += R"({"name": "Level)" + std::to_string(level) + R"(", "position": [)" +
               std::to_string(300 * level) + R"(, 0, 0], "children": [)" + plain("Frame") + "," +
               button("Unlocked", call(page, "LevelSelectionHandler", "levelClick",
                                       R"("int": )" + std::to_string(level))) +
               "," + button("Locked", call(page, "LevelSelectionHandler", "LockedLvlClick")) + "]}";
    }
    return out;
}

// Fills the lists that repeat by index first, then pastes them into one large literal. An object
// renamed here must be renamed in each reference to it as well.
std::string menuScene() {
    const std::string menu = "Canvas/MenuPage";
    const std::string garage = "Canvas/Garage";
    // Shortens the many garage calls, which share target and component and differ only in the op.
    auto g = [&](const std::string& op) { return call(garage, "GaragePage", op); };
    // Objects and the references to them grow in the same loop, so entry i of cars and of
    // carPowerDetails belongs to the same truck.
    std::string cars, panels, carRefs, panelRefs;
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i);
        if (i > 0) {
            cars += ",";
            panels += ",";
            carRefs += ",";
            panelRefs += ",";
        }
        // Trucks and power panels start hidden, so one that is active later was shown by the page.
        cars += plain("Truck" + n, false);
        panels += plain("Power" + n, false);
        carRefs += refTo("CarSetup/Truck" + n);
        panelRefs += refTo("Canvas/Garage/Power" + n);
    }
    std::string weapons;
    // The weapon buttons have no handler. Tests read only their interactable flag and the caption
    // below them.
    for (int i = 0; i < 5; ++i)
        weapons +=
            std::string(i ? "," : "") + button("Weapon" + std::to_string(i), "", text("Caption", "Weapon"));

    // Some names occur under several parents: Settings is a button on the menu page and also a
    // page of the canvas, so a full path is needed to tell them apart. The pages set no active
    // flag, while Coins, Loading and Quit start hidden. GarageParticles starts off and
    // MenuParticles on, matching a camera that begins at the menu anchor.
    return R"({"objects": [
        {"name": "Main Camera", "position": [0, 2, -10],
         "components": [{"type": "camMovement", "menuCamPos": )" +
           refTo("Anchors/Menu") + R"(, "garageCamPos": )" + refTo("Anchors/Garage") + R"(,
            "particleInMenu": )" +
           refTo("MenuParticles") + R"(, "particleInGarage": )" + refTo("GarageParticles") + R"(}]},
        {"name": "Anchors", "children": [{"name": "Menu", "position": [0, 2, -10]},
                                         {"name": "Garage", "position": [20, 3, -6], "rotation": [10, 30, 0]}]},
        )" +
           plain("MenuParticles") + "," + plain("GarageParticles", false) + R"(,
        {"name": "CarSetup", "position": [20, 0, 0], "children": [)" +
           cars + R"(]},
        {"name": "Sounds", "components": [{"type": "AudioClipManager", "Sounds": ["music_menu", "button"]}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "EscapeKey", "quitPopup": )" +
           refTo("Canvas/Quit") + R"(}], "children": [
            {"name": "MenuPage", "components": [{"type": "MenuPageHandler",
                "soundOn": )" +
           refTo(menu + "/SoundOn") + R"(, "soundOff": )" + refTo(menu + "/SoundOff") + R"(,
                "title": )" +
           refTo(menu + "/Title") + R"(, "playBtn": )" + refTo(menu + "/Play") + R"(,
                "settingsBtn": )" +
           refTo(menu + "/Settings") + R"(, "LBBtn": )" + refTo(menu + "/LB") + R"(,
                "AchBtn": )" +
           refTo(menu + "/Ach") + R"(, "RatingBtn": )" + refTo(menu + "/Rate") + R"(}],
             "children": [)" +
           plain("SoundOn") + "," + plain("SoundOff") + "," + plain("Title") + "," +
           button("Play", call(menu, "MenuPageHandler", "Play")) + "," +
           button("Settings", call(menu, "MenuPageHandler", "settingsClick")) + "," +
           button("LB", call(menu, "MenuPageHandler", "LBClick")) + "," +
           button("Ach", call(menu, "MenuPageHandler", "AchClick")) + "," +
           button("Rate", call(menu, "MenuPageHandler", "OpenRate")) + "," +
           button("Sound", call(menu, "MenuPageHandler", "SoundOnOff")) + R"(]},
            {"name": "LevelSelection", "components": [{"type": "LevelSelectionHandler",
                "backBtn": )" +
           refTo("Canvas/LevelSelection/Back") + R"(, "levelsView": )" + refTo("Canvas/LevelSelection/View") +
           R"(,
                "title": )" +
           refTo("Canvas/LevelSelection/Title") + R"(,
                "lvlSelectionScrollBar": )" +
           refTo("Canvas/LevelSelection/Bar") + R"(,
                "levelsObj": )" +
           refTo(MenuFixture::kLevels) + R"(,
                "CurrentBalance": )" +
           refTo("Canvas/LevelSelection/Balance") + R"(}],
             "children": [)" +
           button("Back", call("Canvas/LevelSelection", "LevelSelectionHandler", "Close")) + "," +
           plain("Title") + "," + text("Balance") + R"(,
                {"name": "Bar", "components": [{"type": "Image"}, {"type": "Scrollbar"}]},
                {"name": "View", "children": [{"name": "Levels", "children": [)" +
           levelButtons() + R"(]}]}]},
            {"name": "Garage", "components": [{"type": "GaragePage", "carSetupObj": )" +
           refTo("CarSetup") + R"(,
                "animTime": 0.4, "cars": [)" +
           carRefs + R"(], "prevBtn": )" + refTo(garage + "/Prev") + R"(,
                "nxtBtn": )" +
           refTo(garage + "/Next") + R"(, "buyRContinueBtn": )" + refTo(garage + "/Buy") + R"(,
                "continueBtn": )" +
           refTo(garage + "/Play") + R"(, "LockImg": )" + refTo(garage + "/Lock") + R"(,
                "backBtn": )" +
           refTo(garage + "/Back") + R"(, "carPowerDetails": [)" + panelRefs + R"(],
                "carPrice": )" +
           refTo(garage + "/Price") + R"(, "coinImg": )" + refTo(garage + "/Coin") + R"(,
                "shareToUnlockBtn": )" +
           refTo(garage + "/Unlock") + R"(, "CurrentBalance": )" + refTo(garage + "/Balance") + R"(,
                "Addmorecoinspopup": )" +
           refTo(garage + "/Coins") + R"(,
                "Addcoinsclosebtn": )" +
           refTo(garage + "/Coins/Close") + R"(, "LoadingObj": )" + refTo(garage + "/Loading") + R"(}],
             "children": [)" +
           button("Prev", g("prevClick")) + "," + button("Next", g("nextClick")) + "," +
           button("Buy", g("playClick"), text("Price")) + "," + button("Play", g("playClick")) + "," +
           plain("Lock") + "," + button("Back", g("Close")) + "," + panels + "," + plain("Price") + "," +
           plain("Coin") + "," + button("Unlock", g("shareToUnlock")) + "," + text("Balance") + R"(,
                {"name": "Coins", "active": false, "components": [{"type": "StackedPopup", "onBack": [)" +
           g("closecoinpopup") + R"(]}], "children": [)" + button("Watch", g("watchandgetextracoins")) + "," +
           button("Close", g("closecoinpopup"), "", false) + R"(]},
                )" +
           plain("Loading", false) + R"(]},
            {"name": "Weapons", "components": [{"type": "WeaponSelection"}], "children": [)" +
           weapons + R"(]},
            {"name": "Settings", "components": [{"type": "settingsPage"}]},
            {"name": "Quit", "active": false, "components": [{"type": "StackedPopup"}], "children": [)" +
           button("Yes", call("Canvas", "EscapeKey", "quitYes")) + "," +
           button("No", call("Canvas", "EscapeKey", "quitNo")) +
           R"(]}]}
    ]})";
}

}  // namespace

// Ads load without delay, last a fraction of a second or one second, and close by themselves, so a
// test gets past one by running frames and needs no click on the ad.
std::string MenuFixture::projectJson() {
    // SetUp writes a file for each scene listed here, under the same name; a scene added to one
    // place must be added to the other.
    return R"({"tags": ["Player"], "layers": ["Default"],
               "scenes": ["Boot", "Loader", "Menu_New", "Theme1", "Theme2"],
               "settings": {"ads": {"mode": "always", "loadDelay": 0, "interstitialDuration": 0.2,
                                    "rewardedDuration": 1.0, "autoClose": true, "autoLoadRewarded": true,
                                    "retryDelay": 0.5, "appKey": "8f3a0c2d1",
                                    "packageName": "org.example.steelconvoy", "developerId": "Example Dev"}}})";
}

// Creates no runtime, so a test can still store Prefs that the first scene will read.
void MenuFixture::SetUp() {
    sc::registerRenderTypes();
    sc::registerUiTypes();
    registerGameTypes();
    // These resets remove what an earlier test in the same process left in static state.
    sc::Registry::resetClassState();
    sc::Prefs::reset();
    sc::AdService::reset();
    sc::NotificationService::reset();
    // The lambda reads wallClock at each call, so a test can move the time without setting the
    // clock again.
    sc::NotificationService::setClock([this] { return wallClock; });
    sc::log::setCapture([this](sc::LogLevel, std::string_view line) { logLines.emplace_back(line); });

    files.scene("Boot", bootScene());
    // The loader holds one component and nothing to look at, as only its step to the menu matters
    // here.
    files.scene("Loader", R"({"objects": [{"name": "Loader", "components": [{"type": "LoadMenu"}]}]})");
    files.scene("Menu_New", menuScene());
    // The theme scenes are empty, so leaving the garage for a level can load one without bringing
    // in any gameplay.
    files.scene("Theme1", R"({"objects": []})");
    files.scene("Theme2", R"({"objects": []})");
}

void MenuFixture::TearDown() {
    // Destroyed before the resets and while the log capture still works, so nothing its objects do
    // on the way out survives into the next test.
    runtime.reset();
    sc::AdService::reset();
    sc::NotificationService::reset();
    // The capture lambda holds a pointer to this fixture, which is about to be destroyed, so a
    // later log line must not reach it.
    sc::log::setCapture(nullptr);
    sc::Registry::resetClassState();
    sc::Prefs::reset();
}

// Acts as a start of the app. A second call keeps Prefs, scheduled notifications and captured log
// lines, and replaces only the runtime and the ad state, so a test can use it to play a later
// launch.
void MenuFixture::boot() {
    // Releasing the old runtime first matters: with the assignment below alone, the new one would
    // be built while the old one still lived.
    runtime.reset();
    sc::AdService::reset();
    runtime = std::make_unique<sc::Runtime>(sc::RuntimeOptions{files.dir()});
    // The subsystems are in place before the first scene loads, so its components can use them
    // from the start.
    runtime->addSubsystem<sc::AudioSubsystem>();
    runtime->addSubsystem<sc::DisplayService>();
    runtime->loadSceneNow("Boot");
    // One frame lets the loaded objects run before the test looks at them.
    frames(1);
}

// Goes through Boot because AdManager is created there and the menu scene has none of its own.
// Loading Menu_New directly then skips the splash and the loader.
void MenuFixture::startMenu() {
    boot();
    runtime->loadSceneNow("Menu_New");
    frames(1);
}

// Throws on a missing path, so a misspelt one fails the test by name. The reference belongs to the
// current scene and must not be used after a reload.
sc::SceneObject& MenuFixture::object(const std::string& path) const {
    sc::SceneObject* found = runtime->Find(path);
    if (!found) throw std::runtime_error("no object at " + path);
    return *found;
}

// Reports the object's own flag only. A tile on a closed page can still count as active, whereas
// click also demands that all its parents are active.
bool MenuFixture::active(const std::string& path) const {
    return object(path).activeSelf();
}

sc::Vec3 MenuFixture::scale(const std::string& path) const {
    return object(path).transform().localScale();
}

std::string MenuFixture::text(const std::string& path) const {
    const sc::Text* label = object(path).GetComponent<sc::Text>();
    // An object without a Text gives this marker, which differs from an empty label; a missing
    // object throws in object().
    return label ? label->text : "<no text>";
}

// Refuses what a player could not press: an object that is hidden itself or by a parent, one with
// no Button, or a locked button. It throws where an assertion would return to the test, so the
// test cannot go on as if the press had worked.
void MenuFixture::click(const std::string& path) const {
    sc::SceneObject& target = object(path);
    if (!target.activeInHierarchy()) throw std::runtime_error(path + " is not on screen");
    const sc::Button* b = target.GetComponent<sc::Button>();
    if (!b || !b->interactable) throw std::runtime_error(path + " cannot be pressed");
    // Runs the handlers directly and in list order, with no touch position involved, so a button
    // covered by another object is still pressed.
    for (const sc::ButtonCall& c : b->onClick)
        c.invoke(path);
}

// Matches whole lines, including spaces at the end; part of a line is not enough.
bool MenuFixture::logged(const std::string& line) const {
    return loggedCount(line) > 0;
}

// Counts over everything logged since SetUp, including lines from earlier boots in the same test.
int MenuFixture::loggedCount(const std::string& line) const {
    return static_cast<int>(std::count(logLines.begin(), logLines.end(), line));
}

}  // namespace game::test
