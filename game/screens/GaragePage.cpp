/*
 * Runs truck browsing, buying, rewards and the start of a level around one shared index, carIndex.
 * Open restores it from storage, the arrows change it, and setCar brings the truck, buttons and
 * price into line with it. A browse click goes through moveDown, then moveUp, which swaps the
 * truck while the table is lowered. playClick starts the level, buys the truck or offers coins.
 * The video methods leave a reward code on AdManager, and receiveReward turns such a code into the
 * matching payout.
 */
#include "game/screens/GaragePage.h"

#include <algorithm>

#include "game/ClassInstance.h"
#include "game/gameplay/gamePlayHandler.h"
#include "game/level/LevelChoice.h"
#include "game/progress/LevelRecords.h"
#include "game/progress/StoreManager.h"
#include "game/progress/StoredKeys.h"
#include "game/screens/LevelSelectionHandler.h"
#include "game/screens/MenuClick.h"
#include "game/screens/RecordText.h"
#include "game/screens/camMovement.h"
#include "game/services/AdManager.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/storage/Prefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

// An empty reference is skipped, so the scene may leave out buttons and panels without breaking
// the page.
void setActive(const sc::Ref<sc::SceneObject>& object, bool active) {
    if (sc::SceneObject* o = object.get()) o->SetActive(active);
}

// Reads the object's own flag, not whether its parents are on.
bool isActive(const sc::Ref<sc::SceneObject>& object) {
    const sc::SceneObject* o = object.get();
    return o && o->activeSelf();
}

// Stops the object's tweens, scale 1, then springs it up from nothing.
void popFromNothing(sc::SceneObject* object, float delay, float time) {
    if (!object) return;
    // ScaleFrom is given just the starting scale, so the end is the scale the object has now. A
    // pop cut short would leave it small; stopping the tween and resetting to 1 first gives the
    // next pop its full size.
    sc::Tween::Stop(*object);
    object->transform().setLocalScale(sc::Vec3(1, 1, 1));
    sc::Tween::ScaleFrom(*object, {0, 0}, {.time = time, .delay = delay, .ease = sc::EaseType::spring});
}

AdManager* ads() {
    return AdManager::Instance();
}

}  // namespace

// The search has to include switched-off objects because Awake switches this page off.
GaragePage* GaragePage::Instance() {
    return keptInstance(_instance, InstanceSearch::AlsoSwitchedOff);
}

void GaragePage::resetClassState() {
    _instance.reset();
}

// An index outside the key list counts as locked. Truck 0 is answered before any key is read.
bool GaragePage::carUnlocked(int index) {
    if (index == 0) return true;
    if (index < 0 || index >= static_cast<int>(StoreManager::CarUnlock.size())) return false;
    return sc::Prefs::GetInt(StoreManager::CarUnlock[static_cast<std::size_t>(index)], 0) != 0;
}

void GaragePage::Reflect(sc::TypeBuilder<GaragePage>& t) {
    t.field("defaultPos", &GaragePage::defaultPos)
        .field("carSetupObj", &GaragePage::carSetupObj)
        .field("animTime", &GaragePage::animTime)
        .field("delayTime", &GaragePage::delayTime)
        .field("cars", &GaragePage::cars)
        .field("carIndex", &GaragePage::carIndex)
        .field("prevBtn", &GaragePage::prevBtn)
        .field("nxtBtn", &GaragePage::nxtBtn)
        .field("buyRContinueBtn", &GaragePage::buyRContinueBtn)
        .field("continueBtn", &GaragePage::continueBtn)
        .field("LockImg", &GaragePage::LockImg)
        .field("backBtn", &GaragePage::backBtn)
        .field("carPowerDetails", &GaragePage::carPowerDetails)
        .field("carPrice", &GaragePage::carPrice)
        .field("coinImg", &GaragePage::coinImg)
        .field("shareToUnlockBtn", &GaragePage::shareToUnlockBtn)
        .field("CurrentBalance", &GaragePage::CurrentBalance)
        .field("Addmorecoinspopup", &GaragePage::Addmorecoinspopup)
        .field("Addcoinsclosebtn", &GaragePage::Addcoinsclosebtn)
        .field("LoadingObj", &GaragePage::LoadingObj)
        .field("bestTimeTxt", &GaragePage::bestTimeTxt)
        .op("Open", &GaragePage::Open)
        .op("Close", &GaragePage::Close)
        .op("nextClick", &GaragePage::nextClick)
        .op("prevClick", &GaragePage::prevClick)
        .op("playClick", &GaragePage::playClick)
        .op("shareToUnlock", &GaragePage::shareToUnlock)
        .op("WatchAndEarn", &GaragePage::WatchAndEarn)
        .op("watchandgetextracoins", &GaragePage::watchandgetextracoins)
        .op("videocarreward", &GaragePage::videocarreward)
        .op("videocoinreward", &GaragePage::videocoinreward)
        .op("videocoinrewardpopup", &GaragePage::videocoinrewardpopup)
        .op("activeextracoinspopup", &GaragePage::activeextracoinspopup)
        .op("activecoinsclosebtn", &GaragePage::activecoinsclosebtn)
        .op("closecoinpopup", &GaragePage::closecoinpopup)
        .op("setCar", &GaragePage::setCar)
        .op("setCarDetails", &GaragePage::setCarDetails)
        .op("moveDown", &GaragePage::moveDown)
        .op("moveUp", &GaragePage::moveUp)
        .op("animate", &GaragePage::animate)
        .op("setDefaultBtns", &GaragePage::setDefaultBtns)
        .op("Gotolevels", &GaragePage::Gotolevels);
}

// Registers the page, then hides it until Open switches it on.
void GaragePage::Awake() {
    _instance = this;
    gameObject().SetActive(false);
}

// Takes the table's rest position before browsing moves it. Both browse tweens compute their
// targets from this value and not from where the table is, so clicks during a move don't add up to
// a drift.
void GaragePage::Start() {
    if (sc::SceneObject* table = carSetupObj.get()) defaultPos = table->transform().localPosition();
}

// Scaling by the frame time keeps the speed independent of the frame rate: 10 degrees per second
// is a full turn in 36 s.
void GaragePage::Update() {
    if (sc::SceneObject* table = carSetupObj.get())
        table->transform().Rotate(sc::Vec3(0, kTurnSpeed * sc::Time::deltaTime(), 0));
}

void GaragePage::Open() {
    if (camMovement* cam = camMovement::Instance()) cam->camMoveForGarage();
    setActive(LoadingObj, false);
    gameObject().SetActive(true);
    refreshBalance();
    setActive(buyRContinueBtn, false);
    popFromNothing(backBtn.get(), 2.0f, 0.3f);

    // A stored index beyond the list falls back to the last truck: with lastCar() at 4, a stored 7
    // becomes 4. The inner max matters when there are no trucks: lastCar() is then -1, and
    // std::clamp requires an upper bound not below the lower one.
    carIndex = std::clamp(sc::Prefs::GetInt(StoredKeys::kSelectedCar, 0), 0, std::max(lastCar(), 0));
    setCar();
    sc::log::info("garage carIndex=" + std::to_string(carIndex) +
                  "::carLength=" + std::to_string(cars.size()));

    setActive(nxtBtn, true);
    setActive(prevBtn, false);
    setActive(carPrice, false);
    // With five trucks, index 0 shows just the next arrow, index 2 shows both and index 4 just the
    // previous one.
    if (carIndex == lastCar()) {
        setActive(nxtBtn, false);
        setActive(prevBtn, true);
    } else {
        setActive(prevBtn, carIndex != 0);
        setActive(nxtBtn, true);
    }
    // Must follow the choice above, since it pops just the arrows left switched on.
    if (isActive(nxtBtn)) popFromNothing(nxtBtn.get(), 1.8f, 0.3f);
    if (isActive(prevBtn)) popFromNothing(prevBtn.get(), 1.8f, 0.3f);

    powerPanelsOff();
    // Drops a call still waiting from an earlier Open, so reopening within 1.8 s doesn't bring the
    // panel up early.
    CancelInvoke(&GaragePage::setCarDetails);
    Invoke(&GaragePage::setCarDetails, kDetailsDelay);
    // The extra-coins popup comes up with each opening of the page, not just when coins run short.
    activeextracoinspopup();
}

// Leaving the garage leads to level selection, with the camera sent back to its menu position.
void GaragePage::Close() {
    MenuClick::play();
    gameObject().SetActive(false);
    if (camMovement* cam = camMovement::Instance()) cam->camMoveForMenu();
    if (LevelSelectionHandler* levels = LevelSelectionHandler::Instance()) levels->Open();
}

// Switches all trucks off before turning one on, which keeps a single truck visible whatever was
// shown before. The buttons follow carUnlocked: an owned truck gets continue, a locked one gets
// buy with its price, the video unlock and the lock image. It is called again after a purchase or
// a video unlock to swap the buttons.
void GaragePage::setCar() {
    for (const auto& car : cars)
        setActive(car, false);
    showBestTime();
    if (carIndex >= 0 && carIndex < static_cast<int>(cars.size()))
        setActive(cars[static_cast<std::size_t>(carIndex)], true);

    if (carUnlocked(carIndex)) {
        setActive(continueBtn, true);
        setActive(shareToUnlockBtn, false);
        setActive(buyRContinueBtn, false);
        setActive(LockImg, false);
        return;
    }
    setActive(continueBtn, false);
    setActive(shareToUnlockBtn, true);
    setActive(buyRContinueBtn, true);
    setActive(LockImg, true);
    if (sc::SceneObject* buy = buyRContinueBtn.get()) {
        if (auto* price = buy->GetComponentInChildren<sc::Text>(true))
            price->text = std::to_string(StoreManager::carPrice[static_cast<std::size_t>(carIndex)]);
    }
}

// The index changes at once but the truck is swapped later, in moveUp. If a second click comes
// before the swap, setCar simply shows the truck the index names by then. With lastCar() at 4,
// going from 3 to 4 hides the next arrow; going from 0 to 1 brings the previous arrow back.
void GaragePage::nextClick() {
    MenuClick::play();
    powerPanelsOff();
    carIndex = std::min(carIndex + 1, lastCar());
    if (carIndex == lastCar())
        setActive(nxtBtn, false);
    else
        setActive(prevBtn, true);
    moveDown();
}

// Mirror of nextClick: going from 1 to 0 hides the previous arrow, and going from 4 to 3 brings
// the next arrow back.
void GaragePage::prevClick() {
    MenuClick::play();
    powerPanelsOff();
    carIndex = std::max(carIndex - 1, 0);
    if (carIndex > 0)
        setActive(nxtBtn, true);
    else
        setActive(prevBtn, false);
    moveDown();
}

// First half of the browse animation. Without a table there is no tween to finish and call moveUp,
// so it is called directly and the truck still changes.
void GaragePage::moveDown() {
    sc::SceneObject* table = carSetupObj.get();
    if (!table) {
        moveUp();
        return;
    }
    // The target is a fixed height, 7 below rest, so repeated clicks don't push the table lower.
    // The completion callback is what continues to the second half.
    sc::Tween::MoveTo(
        *table, sc::AxisValues::y(defaultPos.y - kDropDepth),
        {.time = animTime, .isLocal = true, .onComplete = &GaragePage::moveUp, .onCompleteTarget = this});
    sc::Tween::RotateBy(*table, sc::AxisValues::y(180), {.time = animTime, .isLocal = true});
}

// Second half: the truck is exchanged first, while the table is at its lowest, and then the table
// rises to its rest height. The power panel is refreshed here because the arrow clicks switched
// the panels off.
void GaragePage::moveUp() {
    setCar();
    if (sc::SceneObject* table = carSetupObj.get()) {
        sc::Tween::RotateBy(*table, sc::AxisValues::y(180), {.time = animTime, .isLocal = true});
        sc::Tween::MoveTo(*table, sc::AxisValues::y(defaultPos.y), {.time = animTime, .isLocal = true});
    }
    setCarDetails();
}

void GaragePage::animate() {
    moveDown();
}

// Switches at most one arrow on and none off; the next arrow wins while a later truck exists.
void GaragePage::setDefaultBtns() {
    if (carIndex < lastCar())
        setActive(nxtBtn, true);
    else if (carIndex > 0)
        setActive(prevBtn, true);
}

// Clears all panels before showing one, so at most one stays on. A truck without a panel leaves
// them all off.
void GaragePage::setCarDetails() {
    powerPanelsOff();
    if (carIndex < 0 || carIndex >= static_cast<int>(carPowerDetails.size())) return;
    sc::SceneObject* panel = carPowerDetails[static_cast<std::size_t>(carIndex)].get();
    if (!panel) return;
    panel->SetActive(true);
    popFromNothing(panel, 0.5f, 0.3f);
}

// One press does one thing: start an owned truck, offer coins, or buy. Buying doesn't start the
// level; that takes another press. A balance equal to the price is enough: at a price of 500, 499
// coins open the popup and 500 buy the truck.
void GaragePage::playClick() {
    const std::size_t car = static_cast<std::size_t>(carIndex);
    // The same test that chose the buttons on show: any stored non-zero flag is an owned truck.
    if (carUnlocked(carIndex)) {
        startLevel(carIndex);
    } else if (StoreManager::GetCoins() < StoreManager::carPrice[car]) {
        activeextracoinspopup();
        sc::log::info("playClick openStore");
    } else {
        // Takes the coins and stores the key before setCar, which reads that key to replace the
        // buy button with continue.
        StoreManager::ReduceCoins(StoreManager::carPrice[car]);
        sc::Prefs::SetInt(StoreManager::CarUnlock[car], 1);
        setCar();
    }
    // On the start path this still prints the earlier value, because Gotolevels sets the new one
    // after its pause.
    sc::log::info("SelectedLevelFromAry=" + std::to_string(gamePlayHandler::selectedLevelFromAry));
    // Runs after all three outcomes, so the advert can also follow a purchase or the coin popup.
    if (sc::Prefs::GetInt(StoreManager::LevelsUnlock, 0) >= 2) {
        if (AdManager* manager = ads()) manager->ShowInterstitial();
    }
}

// Keeps the choice twice: the static for the level about to load, the stored key for the next time
// Open runs.
void GaragePage::startLevel(int car) {
    gamePlayHandler::selectedCarIndex = car;
    sc::Prefs::SetInt(StoredKeys::kSelectedCar, car);
    setActive(LoadingObj, true);
    StartCoroutine(Gotolevels());
}

// The level choice is read after the pause, and selectedLevelFromAry is set before the load so
// that the new scene can find it.
sc::Routine GaragePage::Gotolevels() {
    co_await sc::Wait{kLoadingSeconds};
    const int level = gamePlayHandler::selectedLevelIndex;
    gamePlayHandler::selectedLevelFromAry = LevelChoice::levelFromAryFor(level);
    gameObject().runtime().LoadScene(LevelChoice::themeSceneFor(level));
}

// Blanks the label when the level or truck lies outside the record table, for example level 0.
// Otherwise level 3 without a finish reads "LEVEL 3 BEST WITH THIS TRUCK: none yet".
void GaragePage::showBestTime() {
    sc::Text* label = bestTimeTxt.get();
    if (!label) return;
    const int level = gamePlayHandler::selectedLevelIndex;
    if (level < 1 || level > LevelRecords::kLevels || carIndex < 0 || carIndex >= LevelRecords::kTrucks) {
        label->text = "";
        return;
    }
    const LevelRecord record = LevelRecords::read(level, carIndex);
    label->text = "LEVEL " + std::to_string(level) + " BEST WITH THIS TRUCK: " +
                  (record.finished() ? RecordText::seconds(record.timeUsedMs) : std::string("none yet"));
}

// The code left in rewardnum marks this video as a truck unlock, which receiveReward hands to
// videocarreward.
void GaragePage::shareToUnlock() {
    if (AdManager* manager = ads()) {
        manager->ShowRewarded();
        manager->rewardnum = rewardNumber(RewardCode::UnlockTruck);
    }
}

// Returns true just for the three garage codes. False tells the caller that nothing was paid here;
// LevelComplete answers to codes of its own.
bool GaragePage::receiveReward(RewardCode code) {
    switch (code) {
        case RewardCode::UnlockTruck:
            videocarreward();
            return true;
        case RewardCode::GarageCoins:
            videocoinreward();
            return true;
        case RewardCode::GaragePopupCoins:
            videocoinrewardpopup();
            return true;
        default:
            return false;
    }
}

// Unlocks the truck that carIndex names when the reward arrives. Index 0 is skipped because that
// truck needs no key. The code is then cleared, and setCar shows the new state.
void GaragePage::videocarreward() {
    if (carIndex > 0 && carIndex < static_cast<int>(StoreManager::CarUnlock.size()))
        sc::Prefs::SetInt(StoreManager::CarUnlock[static_cast<std::size_t>(carIndex)], 1);
    if (AdManager* manager = ads()) manager->rewardnum = rewardNumber(RewardCode::None);
    setCar();
}

void GaragePage::WatchAndEarn() {
    MenuClick::play();
    if (AdManager* manager = ads()) {
        manager->ShowRewarded();
        manager->rewardnum = rewardNumber(RewardCode::GarageCoins);
    }
}

void GaragePage::videocoinreward() {
    StoreManager::AddCoins(Rewards::kVideoCoins);
    refreshBalance();
    if (AdManager* manager = ads()) manager->rewardnum = rewardNumber(RewardCode::None);
}

void GaragePage::watchandgetextracoins() {
    if (AdManager* manager = ads()) {
        manager->ShowRewarded();
        manager->rewardnum = rewardNumber(RewardCode::GaragePopupCoins);
    }
}

// Pays the same amount as videocoinreward, but closes the popup the video was started from first.
void GaragePage::videocoinrewardpopup() {
    closecoinpopup();
    StoreManager::AddCoins(Rewards::kVideoCoins);
    refreshBalance();
    if (AdManager* manager = ads()) manager->rewardnum = rewardNumber(RewardCode::None);
}

// The close button follows 3 s after the popup, through the delayed call.
void GaragePage::activeextracoinspopup() {
    setActive(Addmorecoinspopup, true);
    Invoke(&GaragePage::activecoinsclosebtn, kCloseBtnDelay);
}

void GaragePage::activecoinsclosebtn() {
    setActive(Addcoinsclosebtn, true);
}

// Hides the close button as well, so that the next popup again starts without it.
void GaragePage::closecoinpopup() {
    setActive(Addcoinsclosebtn, false);
    setActive(Addmorecoinspopup, false);
}

void GaragePage::refreshBalance() {
    if (sc::Text* balance = CurrentBalance.get()) balance->text = std::to_string(StoreManager::GetCoins());
}

// Takes the shorter of the two lists: six display trucks with five keys give 4. The cast comes
// before the subtraction, so an empty list gives -1 and not a huge unsigned number.
int GaragePage::lastCar() const {
    return static_cast<int>(std::min(cars.size(), StoreManager::CarUnlock.size())) - 1;
}

void GaragePage::powerPanelsOff() {
    for (const auto& panel : carPowerDetails)
        setActive(panel, false);
}

}  // namespace game
