/*
 * Runs the settings page of the menu. Awake records the page and hides it; Open shows it, animates
 * it in and refreshes the sound icons, and Close hides it and reopens the main menu through
 * MenuPageHandler. The sound state itself is held by SoundSwitch, which this page only flips and
 * displays.
 */
#include "game/screens/settingsPage.h"

#include "game/screens/MenuPageHandler.h"
#include "game/screens/ScreenMotion.h"
#include "game/screens/SoundSwitch.h"
#include "game/services/AdManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tween.h"

namespace game {

void settingsPage::resetClassState() {
    Instance.reset();
}

void settingsPage::Reflect(sc::TypeBuilder<settingsPage>& t) {
    t.field("soundOn", &settingsPage::soundOn)
        .field("soundOff", &settingsPage::soundOff)
        .field("popUp", &settingsPage::popUp)
        .field("backBtn", &settingsPage::backBtn)
        .field("timeStamp", &settingsPage::timeStamp)
        .op("Open", &settingsPage::Open)
        .op("Close", &settingsPage::Close)
        .op("SoundOnOff", &settingsPage::SoundOnOff)
        .op("moreGamesClick", &settingsPage::moreGamesClick)
        .op("showPromoCode", &settingsPage::showPromoCode)
        .op("SetToggles", &settingsPage::SetToggles);
}

void settingsPage::Awake() {
    Instance = this;
    gameObject().SetActive(false);
}

void settingsPage::Open() {
    sc::log::info("---- settings open");
    gameObject().SetActive(true);
    ScreenMotion::slideInFromX(popUp.get(), -1300, 0, 0.4f);
    // The back button waits 0.6 s, then grows from nothing over 0.3 s, so it has its full size 0.9
    // s after opening.
    if (backBtn)
        sc::Tween::ScaleFrom(*backBtn, {0, 0}, {.time = 0.3f, .delay = 0.6f, .ease = sc::EaseType::spring});
    // Refreshed at each opening, as the sound may have been switched elsewhere since.
    SetToggles();
}

void settingsPage::Close() {
    gameObject().SetActive(false);
    if (MenuPageHandler* menu = MenuPageHandler::Instance()) menu->Open();
}

void settingsPage::SoundOnOff() {
    SoundSwitch::flipBoth();
    // A press animates the icon change, while SetToggles shows the icons directly.
    SoundSwitch::animateIcons(soundOn.get(), soundOff.get(), timeStamp);
}

void settingsPage::moreGamesClick() {
    if (AdManager* ads = AdManager::Instance()) ads->Moregames();
}

void settingsPage::showPromoCode() {}

void settingsPage::SetToggles() {
    // The saved state has to be loaded before the icons are chosen from it.
    SoundSwitch::loadSaved();
    SoundSwitch::showIcons(soundOn.get(), soundOff.get());
}

}  // namespace game
