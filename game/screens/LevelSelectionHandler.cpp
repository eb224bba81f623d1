/*
 * Shows which levels are open and passes the chosen one on to the garage page. The unlock counter
 * in the prefs decides everything: it is read anew for each use, and videolevelreward() raises it
 * and redraws the buttons. setLevelDetails() switches the button faces and then refreshes the
 * record labels, so one call brings the whole strip up to date. A press runs through levelClick()
 * and continueClick(), which writes the static level number before the garage opens.
 */
#include "game/screens/LevelSelectionHandler.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/ClassInstance.h"
#include "game/gameplay/gamePlayHandler.h"
#include "game/progress/LevelRecords.h"
#include "game/progress/StoreManager.h"
#include "game/progress/StoredKeys.h"
#include "game/screens/GaragePage.h"
#include "game/screens/MenuClick.h"
#include "game/screens/MenuPageHandler.h"
#include "game/screens/RecordText.h"
#include "game/screens/WeaponSelection.h"
#include "game/services/AdManager.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/storage/Prefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

// With nothing stored yet the counter reads as 1, so level 1 is open from the beginning.
int unlockedLevels() {
    return sc::Prefs::GetInt(StoreManager::LevelsUnlock, 1);
}

// A child index past the end is ignored, so a button with fewer children than expected does no
// harm.
void setChildActive(sc::SceneObject& parent, std::size_t child, bool active) {
    if (child < parent.childCount()) parent.childAt(child).SetActive(active);
}

// Looks at direct children only. The first one named "Record" decides the result, and null means
// the face has no such label.
sc::Text* recordLabel(sc::SceneObject& face) {
    for (std::size_t i = 0; i < face.childCount(); ++i) {
        if (face.childAt(i).name() == "Record") return face.childAt(i).GetComponent<sc::Text>();
    }
    return nullptr;
}

}  // namespace

LevelSelectionHandler* LevelSelectionHandler::Instance() {
    return keptInstance(_instance, InstanceSearch::AlsoSwitchedOff);
}

void LevelSelectionHandler::resetClassState() {
    _instance.reset();
}

void LevelSelectionHandler::Reflect(sc::TypeBuilder<LevelSelectionHandler>& t) {
    t.field("backBtn", &LevelSelectionHandler::backBtn)
        .field("levelsView", &LevelSelectionHandler::levelsView)
        .field("title", &LevelSelectionHandler::title)
        .field("lvlSelectionScrollBar", &LevelSelectionHandler::lvlSelectionScrollBar)
        .field("levelsObj", &LevelSelectionHandler::levelsObj)
        .field("CurrentBalance", &LevelSelectionHandler::CurrentBalance)
        .field("CurrentLevel", &LevelSelectionHandler::CurrentLevel)
        .op("Open", &LevelSelectionHandler::Open)
        .op("Close", &LevelSelectionHandler::Close)
        .op("Back", &LevelSelectionHandler::Back)
        .op("setLevelDetails", &LevelSelectionHandler::setLevelDetails)
        .op("levelClick", &LevelSelectionHandler::levelClick)
        .op("continueClick", &LevelSelectionHandler::continueClick)
        .op("LockedLvlClick", &LevelSelectionHandler::LockedLvlClick)
        .op("LevelOpener", &LevelSelectionHandler::LevelOpener)
        .op("watchtounlock", &LevelSelectionHandler::watchtounlock)
        .op("videolevelreward", &LevelSelectionHandler::videolevelreward)
        .op("WatchAndEarn", &LevelSelectionHandler::WatchAndEarn)
        .op("setWeaponDetails", &LevelSelectionHandler::setWeaponDetails)
        .op("changePos", &LevelSelectionHandler::changePos);
}

void LevelSelectionHandler::Awake() {
    _instance = this;
    gameObject().SetActive(false);
}

void LevelSelectionHandler::Start() {
    setLevelDetails(unlockedLevels());
}

void LevelSelectionHandler::Open() {
    gameObject().SetActive(true);
    if (sc::Text* balance = CurrentBalance.get()) balance->text = std::to_string(StoreManager::GetCoins());
    const int u = unlockedLevels();

    if (sc::SceneObject* t = title.get()) {
        sc::Tween::ScaleFrom(*t, {0, 0}, {.time = 0.5f, .delay = 0.1f, .ease = sc::EaseType::spring});
        sc::Tween::MoveFrom(*t, sc::AxisValues::y(1000),
                            {.time = 0.5f, .delay = 0.1f, .ease = sc::EaseType::spring});
    }
    if (sc::SceneObject* view = levelsView.get()) {
        // The order matters: MoveFrom slides towards the position the view has at the call. A
        // slide still running is stopped and the resting place restored first; otherwise reopening
        // in mid-slide would make the halfway point the new target.
        sc::Tween::Stop(*view);
        view->transform().setLocalPosition(sc::Vec3(0, -20, 0));
        sc::Tween::MoveFrom(*view, sc::AxisValues::x(2000),
                            {.time = 0.7f, .delay = 0.3f, .ease = sc::EaseType::spring});
    }
    if (sc::SceneObject* back = backBtn.get())
        sc::Tween::ScaleFrom(*back, {0, 0}, {.time = 0.3f, .delay = 0.6f, .ease = sc::EaseType::spring});

    // The share of open levels: 3 open out of 10 would give 0.3. The casts keep this from being an
    // integer division, which would give 0, and the clamp holds the bar at 1 if the counter
    // exceeds the total.
    if (sc::Scrollbar* bar = lvlSelectionScrollBar.get())
        bar->value =
            std::clamp(static_cast<float>(u) / static_cast<float>(StoreManager::totalLevels), 0.0f, 1.0f);
    setLevelDetails(unlockedLevels());
}

void LevelSelectionHandler::Close() {
    MenuClick::play();
    gameObject().SetActive(false);
    if (MenuPageHandler* menu = MenuPageHandler::Instance()) menu->Open();
}

// Goes back one step at a time: an open weapon page is closed first, and only the next press
// leaves. Unlike Close(), which opens the menu page in place, this loads the menu scene afresh.
void LevelSelectionHandler::Back() {
    MenuClick::play();
    WeaponSelection* weapons = WeaponSelection::Instance();
    if (weapons && weapons->gameObject().activeSelf())
        weapons->Close();
    else
        gameObject().runtime().LoadScene("Menu_New");
}

void LevelSelectionHandler::setLevelDetails(int unlockedLevelsCount) {
    sc::log::info("unlocked levels =" + std::to_string(unlockedLevelsCount));
    sc::SceneObject* levels = levelsObj.get();
    if (!levels) return;
    const std::size_t count = levels->childCount();
    for (std::size_t i = 0; i < count; ++i) {
        sc::SceneObject& button = levels->childAt(i);
        // The index counts from 0 and levels from 1: with a count of 3, indexes 0 to 2 are open
        // and 3 is the first locked one. Comparing as int matters for a count of 0, where an
        // unsigned -1 would become huge and open every level. A count above the number of buttons
        // just opens them all.
        const bool unlocked = static_cast<int>(i) <= unlockedLevelsCount - 1;
        setChildActive(button, 1, unlocked);
        setChildActive(button, 2, !unlocked);
    }
    showRecords();
}

void LevelSelectionHandler::showRecords() {
    sc::SceneObject* levels = levelsObj.get();
    if (!levels) return;
    for (std::size_t i = 0; i < levels->childCount(); ++i) {
        sc::SceneObject& button = levels->childAt(i);
        // The label sits inside the second child, so that child must exist before it is fetched.
        if (button.childCount() < 2) continue;
        sc::Text* label = recordLabel(button.childAt(1));
        if (!label) continue;
        // Needed only as an argument of the lookup; the label does not mention the truck.
        int truck = -1;
        const LevelRecord best = LevelRecords::bestOfLevel(static_cast<int>(i) + 1, truck);
        label->text =
            best.finished() ? RecordText::stars(best.stars) + " " + RecordText::seconds(best.timeUsedMs) : "";
    }
}

// `index` is the level number itself, counted from 1, and is stored without an offset.
void LevelSelectionHandler::levelClick(int index) {
    MenuClick::play();
    CurrentLevel = index;
    continueClick();
}

// Uses the level of the last press, so levelClick() has to come first.
void LevelSelectionHandler::continueClick() {
    gamePlayHandler::selectedLevelIndex = CurrentLevel;
    gameObject().SetActive(false);
    if (GaragePage* garage = GaragePage::Instance()) garage->Open();
}

void LevelSelectionHandler::LockedLvlClick() {
    MenuClick::play();
}

void LevelSelectionHandler::LevelOpener(int index) {
    sc::log::info("level opener index=" + std::to_string(index));
}

void LevelSelectionHandler::watchtounlock() {
    if (AdManager* ads = AdManager::Instance()) {
        ads->ShowRewarded();
        ads->rewardnum = rewardNumber(RewardCode::UnlockLevel);
    }
}

bool LevelSelectionHandler::receiveReward(RewardCode code) {
    switch (code) {
        case RewardCode::UnlockLevel:
            videolevelreward();
            return true;
        default:
            return false;
    }
}

void LevelSelectionHandler::videolevelreward() {
    // A stored 3 becomes 4, and the redraw below then opens the button at index 3. With nothing
    // stored, the default of 1 makes it 2.
    sc::Prefs::SetInt(StoreManager::LevelsUnlock, unlockedLevels() + 1);
    setLevelDetails(unlockedLevels());
    if (AdManager* ads = AdManager::Instance()) ads->rewardnum = rewardNumber(RewardCode::None);
}

void LevelSelectionHandler::WatchAndEarn() {
    MenuClick::play();
    sc::log::info("Watch video And Earn 200 Coins :: LevelSelection ");
}

// Works by position among the buttons found under the weapon page, switched-off ones included:
// with a count of 2 and five buttons, indexes 2 to 4 are locked. Buttons below the count are left
// as they are. Without a weapon page the list stays empty and nothing happens.
void LevelSelectionHandler::setWeaponDetails(int weponUnlockedCount) {
    std::vector<sc::Button*> buttons;
    if (WeaponSelection* weapons = WeaponSelection::Instance())
        weapons->gameObject().GetComponentsInChildren(buttons, true);
    sc::log::info("butonsLength" + std::to_string(buttons.size()));
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (static_cast<int>(i) < weponUnlockedCount) continue;
        sc::SceneObject& button = buttons[i]->gameObject();
        if (button.childCount() > 0) {
            if (auto* caption = button.childAt(0).GetComponent<sc::Text>()) caption->text = "LOCKED";
        }
        buttons[i]->interactable = false;
    }
}

// Moves the strip 300 units left for each further open level: x is 250 with one open and -350 with
// three. The y value cancels the parent's own offset, so a parent at 40 gives -40.
void LevelSelectionHandler::changePos() {
    sc::SceneObject* levels = levelsObj.get();
    if (!levels) return;
    const int u = unlockedLevels();
    const float parentY = levels->parent() ? levels->parent()->transform().localPosition().y : 0.0f;
    levels->transform().setLocalPosition(sc::Vec3(550.0f - 300.0f * static_cast<float>(u), -parentY, 0));
}

}  // namespace game
