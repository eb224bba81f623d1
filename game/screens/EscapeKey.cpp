/*
 * Turns one back press into one step back through the menu scene. goBack offers the press to the
 * top popup first, then tries the pages in a fixed order, closes the first open one and stops.
 * With no page but the main menu open, it shows the quit popup, whose answers arrive at quitYes
 * and quitNo.
 */
#include "game/screens/EscapeKey.h"

#include "game/screens/AwardsPage.h"
#include "game/screens/BackButton.h"
#include "game/screens/BackPress.h"
#include "game/screens/GaragePage.h"
#include "game/screens/LevelSelectionHandler.h"
#include "game/screens/MenuPageHandler.h"
#include "game/screens/RecordsPage.h"
#include "game/screens/StackedPopup.h"
#include "game/screens/WeaponSelection.h"
#include "game/screens/settingsPage.h"
#include "platform/core/Runtime.h"

namespace game {

namespace {

// Finding a page is not enough, because a closed page can still exist as a switched-off object. A
// null page counts as closed, so callers can pass the result of Instance directly.
bool isOpen(const sc::Component* page) {
    return page && page->gameObject().activeInHierarchy();
}

}  // namespace

void EscapeKey::Reflect(sc::TypeBuilder<EscapeKey>& t) {
    t.field("quitPopup", &EscapeKey::quitPopup)
        .op("goBack", &EscapeKey::goBack)
        .op("quitYes", &EscapeKey::quitYes)
        .op("quitNo", &EscapeKey::quitNo);
}

void EscapeKey::Update() {
    if (BackPress::down()) goBack();
}

void EscapeKey::goBack() {
    if (closeTopPopup()) return;

    GaragePage* garage = GaragePage::Instance();
    if (isOpen(garage)) {
        // Once play was pressed the level is on its way; there is nothing to go back to.
        if (garage->LoadingObj && garage->LoadingObj->activeSelf()) return;
        garage->Close();
        return;
    }
    if (WeaponSelection* weapons = WeaponSelection::Instance(); isOpen(weapons)) {
        weapons->Close();
        return;
    }
    if (LevelSelectionHandler* levels = LevelSelectionHandler::Instance(); isOpen(levels)) {
        levels->Close();
        return;
    }
    if (RecordsPage* records = RecordsPage::Instance(); isOpen(records)) {
        records->Close();
        return;
    }
    if (AwardsPage* awards = AwardsPage::Instance(); isOpen(awards)) {
        awards->Close();
        return;
    }
    if (settingsPage* settings = settingsPage::Instance.get(); isOpen(settings)) {
        settings->Close();
        return;
    }
    // Tried last, so the question about quitting comes up only when none of the pages above took
    // the press.
    if (isOpen(MenuPageHandler::Instance())) {
        if (sc::SceneObject* popup = quitPopup.get()) popup->SetActive(true);
    }
}

bool EscapeKey::closeTopPopup() {
    BackButton* stack = BackButton::Instance();
    sc::SceneObject* top = BackButton::CurrentPopup.get();
    if (!stack || !top) return false;
    // True means the press is used up, not that something closed. Returning false during the lock
    // would let goBack close the page underneath a popup that has just opened.
    if (!stack->SetBackClick()) return true;
    // A StackedPopup handles the press itself through back(); an object without that component is
    // simply switched off.
    if (auto* popup = top->GetComponent<StackedPopup>())
        popup->back();
    else
        top->SetActive(false);
    return true;
}

void EscapeKey::quitYes() {
    gameObject().runtime().requestQuit();
}

void EscapeKey::quitNo() {
    if (sc::SceneObject* popup = quitPopup.get()) popup->SetActive(false);
}

}  // namespace game
