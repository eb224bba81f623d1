/*
 * Runs the result screen of a lost run, from its opening to the return to the menu scene. Awake()
 * switches the object off, and Open() switches it on, fills the texts and starts the motions. The
 * video button leaves a reward number with the ad manager; receiveReward() answers to that number
 * and has videocoinreward() add the coins. Every way out loads the same menu scene, and replay()
 * differs only in the flag it sets first.
 */
#include "game/screens/LevelFail.h"

#include <string>

#include "game/ClassInstance.h"
#include "game/gameplay/FindInterface.h"
#include "game/gameplay/HintPanel.h"
#include "game/gameplay/gamePlayHandler.h"
#include "game/progress/StoreManager.h"
#include "game/progress/StoredKeys.h"
#include "game/screens/RateButton.h"
#include "game/screens/ScreenMotion.h"
#include "game/screens/ScreenSounds.h"
#include "game/services/AdManager.h"
#include "platform/core/Runtime.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Text.h"

namespace game {

namespace {
const std::string kMenuScene = "Menu_New";
}  // namespace

LevelFail* LevelFail::Instance() {
    return keptInstance(_instance, InstanceSearch::AlsoSwitchedOff);
}

void LevelFail::resetClassState() {
    _instance.reset();
}

void LevelFail::Reflect(sc::TypeBuilder<LevelFail>& t) {
    using L = LevelFail;
    t.field("totalCoinsTxt", &L::totalCoinsTxt)
        .field("rewardCoinsTxt", &L::rewardCoinsTxt)
        .field("popUp", &L::popUp)
        .field("closeBtn", &L::closeBtn)
        .field("replayBtn", &L::replayBtn)
        .field("watchVideoBtn", &L::watchVideoBtn)
        .field("currentBalObj", &L::currentBalObj)
        .field("homeBtn", &L::homeBtn)
        .field("rateBtn", &L::rateBtn)
        .field("CurrentBalance", &L::CurrentBalance)
        .op("Open", &L::Open)
        .op("SetUpDetails", &L::SetUpDetails)
        .op("replay", &L::replay)
        .op("GoToHome", &L::GoToHome)
        .op("Close", &L::Close)
        .op("rateClick", &L::rateClick)
        .op("WatchVideoNEarn", &L::WatchVideoNEarn)
        .op("videocoinreward", &L::videocoinreward);
}

void LevelFail::Awake() {
    _instance = this;
    gameObject().SetActive(false);
}

void LevelFail::Open() {
    // The first result screen ends the run; a second one (a crash after the pause screen's home
    // button, say) would only ask for another ad.
    if (gamePlayHandler* controller = gamePlayHandler::Instance()) {
        // Checked before anything else, so a refused call leaves sounds, texts and ads untouched.
        // Without a controller the check is skipped and the screen opens.
        if (controller->isRunOver) return;
        controller->isRunOver = true;
    }
    back_.opened();
    ScreenSounds::stopRun();
    ScreenSounds::play(InGameSounds::LevelFail);
    gameObject().SetActive(true);
    // A hint is cancelled only with help on, in level 1, and while the stored help mark is 0,
    // which is also what an absent key reads as.
    if (gamePlayHandler::showHelp && sc::Prefs::GetInt(StoredKeys::kHelpDone, 0) == 0 &&
        gamePlayHandler::selectedLevelIndex == 1)
        cancelPendingHint();
    SetUpDetails();

    ScreenMotion::slideInFromX(popUp.get(), -1300, 0, 0.4f);
    ScreenMotion::slideInFromX(currentBalObj.get(), 1500, 0.5f, 0.3f);
    ScreenMotion::placeAndPopIn(homeBtn.get(), sc::Vec3(200, -290, 0), 0.4f, 0.3f);
    ScreenMotion::placeAndPopIn(replayBtn.get(), sc::Vec3(-100, -290, 0), 0.5f, 0.3f);
    ScreenMotion::popIn(closeBtn.get(), 0.6f, 0.3f);

    RateButton::lockIfRated(rateBtn.get());
    if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitial();
}

void LevelFail::Update() {
    if (back_.taken()) GoToHome();
}

void LevelFail::cancelPendingHint() {
    // The panel is looked up at the moment of the call, so this screen holds no reference to it; a
    // scene without one is simply left alone.
    if (HintPanel* hints = findInterface<HintPanel>()) hints->cancelPendingHint();
}

void LevelFail::SetUpDetails() {
    showBalance();
    if (sc::Text* t = rewardCoinsTxt.get()) t->text = "0";
}

// Both balance labels get the same freshly read amount, and either may be unset. Runs on opening
// and again after a video has paid, so the labels follow the store.
void LevelFail::showBalance() {
    const std::string coins = std::to_string(StoreManager::GetCoins());
    if (sc::Text* t = CurrentBalance.get()) t->text = coins;
    if (sc::Text* t = totalCoinsTxt.get()) t->text = coins;
}

void LevelFail::replay() {
    // The flag is static, so it outlives this scene and can still be read after the load.
    gamePlayHandler::cameFromLvlComplete = true;
    gameObject().runtime().LoadScene(kMenuScene);
}

void LevelFail::GoToHome() {
    gameObject().runtime().LoadScene(kMenuScene);
}

void LevelFail::Close() {
    gameObject().SetActive(false);
    gameObject().runtime().LoadScene(kMenuScene);
}

void LevelFail::rateClick() {
    if (AdManager* ads = AdManager::Instance()) ads->RateUS();
}

void LevelFail::WatchVideoNEarn() {
    ScreenSounds::play(InGameSounds::Button);
    if (AdManager* ads = AdManager::Instance()) {
        ads->ShowRewarded();
        ads->rewardnum = rewardNumber(RewardCode::FailCoins);  // paid by videocoinreward
    }
}

// True means the code belonged to this screen and has been paid; for other codes nothing changes
// here and the caller gets false.
bool LevelFail::receiveReward(RewardCode code) {
    switch (code) {
        case RewardCode::FailCoins:
            videocoinreward();
            return true;
        default:
            return false;
    }
}

void LevelFail::videocoinreward() {
    StoreManager::AddCoins(Rewards::kVideoCoins);
    showBalance();
    // Cleared after paying, so the number no longer names this reward.
    if (AdManager* ads = AdManager::Instance()) ads->rewardnum = rewardNumber(RewardCode::None);
}

}  // namespace game
