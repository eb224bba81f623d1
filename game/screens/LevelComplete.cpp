/*
 * Ends a run as completed and shows its result. Open claims the run, then SetUpDetails works out
 * stars from the time bar and coins from the level number, stores the run and fills the labels
 * from what was stored. The buttons leave through a scene load or ask for a rewarded video, whose
 * code comes in through receiveReward. rewardCoinsCount, payout_ and runTimeMs_ carry the result
 * between these steps, so the storing has to come before the showing.
 */
#include "game/screens/LevelComplete.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "game/ClassInstance.h"
#include "game/gameplay/GhostRace.h"
#include "game/gameplay/ParTimes.h"
#include "game/gameplay/gamePlayHandler.h"
#include "game/progress/Awards.h"
#include "game/progress/StoreManager.h"
#include "game/progress/StoredKeys.h"
#include "game/progress/StoredTime.h"
#include "game/screens/RateButton.h"
#include "game/screens/RecordText.h"
#include "game/screens/ScreenMotion.h"
#include "game/screens/ScreenSounds.h"
#include "game/services/AdManager.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

namespace {
const std::string kMenuScene = "Menu_New";

void setText(const sc::Ref<sc::Text>& label, int value) {
    if (sc::Text* t = label.get()) t->text = std::to_string(value);
}
}  // namespace

// Awake switches this screen off, so the search must cover switched-off objects as well.
LevelComplete* LevelComplete::Instance() {
    return keptInstance(_instance, InstanceSearch::AlsoSwitchedOff);
}

void LevelComplete::resetClassState() {
    _instance.reset();
}

void LevelComplete::Reflect(sc::TypeBuilder<LevelComplete>& t) {
    using L = LevelComplete;
    t.field("fillStars", &L::fillStars)
        .field("popUp", &L::popUp)
        .field("closeBtn", &L::closeBtn)
        .field("watchVideoBtn", &L::watchVideoBtn)
        .field("currentBalObj", &L::currentBalObj)
        .field("homeBtn", &L::homeBtn)
        .field("rateBtn", &L::rateBtn)
        .field("continueBtn", &L::continueBtn)
        .field("replayBtn", &L::replayBtn)
        .field("rewardBtn", &L::rewardBtn)
        .field("raceGhostBtn", &L::raceGhostBtn)
        .field("totalCoinsTxt", &L::totalCoinsTxt)
        .field("rewardCoinsTxt", &L::rewardCoinsTxt)
        .field("rewardCoinsCount", &L::rewardCoinsCount)
        .field("CurrentBalance", &L::CurrentBalance)
        .field("gotStarCount", &L::gotStarCount)
        .field("recordTxt", &L::recordTxt)
        .field("awardBanner", &L::awardBanner)
        .field("awardTxt", &L::awardTxt)
        .op("Open", &L::Open)
        .op("SetUpDetails", &L::SetUpDetails)
        .op("Next", &L::Next)
        .op("Retry", &L::Retry)
        .op("RaceGhost", &L::RaceGhost)
        .op("Home", &L::Home)
        .op("Close", &L::Close)
        .op("rateClick", &L::rateClick)
        .op("RewardX2", &L::RewardX2)
        .op("video2xreward", &L::video2xreward)
        .op("WatchVideoNEarn", &L::WatchVideoNEarn)
        .op("videocoinreward", &L::videocoinreward);
}

void LevelComplete::Awake() {
    _instance = this;
    for (const auto& star : fillStars) {
        if (star) star->SetActive(false);
    }
    gameObject().SetActive(false);
}

void LevelComplete::Open() {
    gamePlayHandler* controller = gamePlayHandler::Instance();
    // The first result screen ends the run: a run that already failed cannot complete, and one
    // that completed pays once.
    if (controller && controller->isRunOver) return;
    // Set before anything is paid, so a second call stops at the test above.
    if (controller) controller->isRunOver = true;
    back_.opened();

    if (controller) {
        if (controller->btnsParent) controller->btnsParent->SetActive(false);
        controller->isLevelComplete = true;
    }
    ScreenSounds::stopRun();
    ScreenSounds::play(InGameSounds::LevelComplete);

    gameObject().SetActive(true);
    // Stores and pays the run before the advert at the end of Open is requested.
    SetUpDetails();
    if (sc::SceneObject* next = continueBtn.get()) {
        if (sc::Text* caption = next->GetComponentInChildren<sc::Text>(true))
            caption->text = gamePlayHandler::selectedLevelIndex >= kLastLevel ? kLastCaption : kNextCaption;
    }

    ScreenMotion::slideInFromX(popUp.get(), -1300, 0, 0.4f);
    ScreenMotion::slideInFromX(currentBalObj.get(), 1500, 0.5f, 0.3f);
    ScreenMotion::slideInFromX(homeBtn.get(), -300, 0.6f, 0.3f);
    ScreenMotion::slideInFromX(rateBtn.get(), -300, 0.7f, 0.3f);
    ScreenMotion::placeAndPopIn(continueBtn.get(), sc::Vec3(200, -290, 0), 0.4f, 0.3f);
    ScreenMotion::placeAndPopIn(replayBtn.get(), sc::Vec3(-100, -290, 0), 0.5f, 0.3f);
    ScreenMotion::popIn(closeBtn.get(), 0.8f, 0.3f);
    // Racing the ghost is offered just when the controller carries a GhostRace that holds one;
    // without a controller the button stays off.
    if (raceGhostBtn) {
        const GhostRace* race = controller ? controller->GetComponent<GhostRace>() : nullptr;
        const bool ghostKept = race && race->hasGhost();
        raceGhostBtn->SetActive(ghostKept);
        if (ghostKept) ScreenMotion::popIn(raceGhostBtn.get(), 0.6f, 0.3f);
    }

    RateButton::lockIfRated(rateBtn.get());
    if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitial();
}

// The back key on this screen does the same as the home button.
void LevelComplete::Update() {
    if (back_.taken()) Home();
}

void LevelComplete::SetUpDetails() {
    gamePlayHandler* controller = gamePlayHandler::Instance();
    gotStarCount = 0;
    if (controller) {
        // A missing time bar counts as empty. The thresholds are tested from the highest down and
        // include their own value: with star3Value 0.6 and star2Value 0.3, a fill of 0.45 gives
        // two stars and 0.6 gives three. Testing the lowest first would stop at one star for each
        // of these.
        const float fill = controller->timeBar ? controller->timeBar->fillAmount : 0.0f;
        if (fill >= controller->star3Value) {
            gotStarCount = 3;
            sc::log::info("got 3stars");
        } else if (fill >= controller->star2Value) {
            gotStarCount = 2;
            sc::log::info("got 2stars");
        } else if (fill >= controller->star1Value) {
            gotStarCount = 1;
            sc::log::info("got 1stars");
        }
    }
    // Clears all stars first, so a repeated call with a lower result leaves no extra star lit.
    for (const auto& star : fillStars) {
        if (star) star->SetActive(false);
    }
    // Guards against a scene with fewer star objects than stars won.
    const std::size_t shown = std::min(fillStars.size(), static_cast<std::size_t>(gotStarCount));
    for (std::size_t i = 0; i < shown; ++i) {
        if (fillStars[i]) fillStars[i]->SetActive(true);
    }

    // In 64 bits: a level number near the int limit must not wrap before the clamp.
    const long long byLevel =
        static_cast<long long>(gamePlayHandler::selectedLevelIndex) * Rewards::kCoinsPerLevel;
    // A negative level number pays 0, and the upper limit also makes the cast back to int
    // lossless.
    rewardCoinsCount = static_cast<int>(std::clamp<long long>(byLevel, 0, Rewards::kMaxLevelCoins));
    setText(rewardCoinsTxt, rewardCoinsCount);
    // Has to come before the three calls below: the balance should include this run's coins,
    // showRecord needs payout_ and runTimeMs_, and the awards are judged on stored facts.
    storeRun();
    showBalance();
    showRecord();
    showNewAwards();
}

// Derives the time used from the time left: a defaultTime of 90 with 30.25 s left stores 59750 ms
// used and 30250 ms left. If the clock ran slightly below zero, the time left counts as 0 and the
// time used as the full 90 s.
void LevelComplete::storeRun() {
    gamePlayHandler* controller = gamePlayHandler::Instance();
    const float left = controller ? std::max(controller->levelTime, 0.0f) : 0.0f;
    const float used = controller ? std::max(controller->defaultTime - left, 0.0f) : 0.0f;
    CompletedRun run;
    run.level = gamePlayHandler::selectedLevelIndex;
    run.truck = gamePlayHandler::selectedCarIndex;
    run.stars = gotStarCount;
    // At least 1 ms: a stored time of 0 means never finished.
    run.timeUsedMs = std::max(static_cast<int>(std::lround(used * 1000.0f)), 1);
    run.timeLeftMs = static_cast<int>(std::lround(left * 1000.0f));
    run.date = StoredTime::today();
    run.coins = rewardCoinsCount;
    runTimeMs_ = run.timeUsedMs;
    payout_ = LevelPayout::store(run);
}

// Compares with the record as it was before this run; reading the store now would compare the run
// with itself.
void LevelComplete::showRecord() {
    if (sc::Text* t = recordTxt.get()) t->text = RecordText::outcome(payout_.before, runTimeMs_);
}

// Builds the facts from storage, so the run just stored counts towards its own awards. The banner
// is switched off again when nothing was won, which also hides the empty list of names.
void LevelComplete::showNewAwards() {
    AwardFacts facts = Awards::storedFacts(ParTimes::allMs());
    const gamePlayHandler* controller = gamePlayHandler::Instance();
    // Taken from the live run, not from storage; without a controller it counts as not achieved.
    facts.runWithoutDamage = controller && !controller->tookDamage;
    const std::vector<const Award*> won = Awards::storeNewlyWon(facts, StoredTime::today());
    std::string names;
    for (const Award* award : won)
        names += (names.empty() ? "" : ", ") + std::string(award->title);
    // Two awards read "AWARDS WON: first, second"; the singular is used for exactly one.
    if (sc::Text* t = awardTxt.get()) t->text = (won.size() == 1 ? "AWARD WON: " : "AWARDS WON: ") + names;
    if (sc::SceneObject* banner = awardBanner.get()) banner->SetActive(!won.empty());
    for (const Award* award : won)
        sc::log::info("award won: " + std::string(award->id));
}

void LevelComplete::showBalance() {
    const int coins = StoreManager::GetCoins();
    setText(CurrentBalance, coins);
    setText(totalCoinsTxt, coins);
}

// Loads the same scene as Home; the static flag, set before the load, is what lets the menu tell
// the two apart.
void LevelComplete::Next() {
    gamePlayHandler::cameFromLvlComplete = true;
    gameObject().runtime().LoadScene(kMenuScene);
}

// Reloads the current scene; the chosen level and truck are statics and so survive the reload.
void LevelComplete::Retry() {
    sc::Runtime& runtime = gameObject().runtime();
    runtime.LoadScene(runtime.activeSceneName());
}

// The flag is static and must be set before Retry, because this object goes away with the scene.
void LevelComplete::RaceGhost() {
    GhostRace::raceNext = true;
    Retry();
}

void LevelComplete::Home() {
    gameObject().runtime().LoadScene(kMenuScene);
}

void LevelComplete::Close() {
    gameObject().SetActive(false);
    gameObject().runtime().LoadScene(kMenuScene);
}

void LevelComplete::rateClick() {
    if (AdManager* ads = AdManager::Instance()) ads->RateUS();
}

// Requests the video and marks it with its code; the coins are added later, when receiveReward
// gets that code.
void LevelComplete::RewardX2() {
    ScreenSounds::play(InGameSounds::Button);
    if (AdManager* ads = AdManager::Instance()) {
        ads->ShowRewarded();
        ads->rewardnum = rewardNumber(RewardCode::DoubleLevelReward);  // paid by video2xreward
    }
}

// Pays for the two codes this screen hands out and returns false for the others, leaving them to
// another receiver.
bool LevelComplete::receiveReward(RewardCode code) {
    switch (code) {
        case RewardCode::DoubleLevelReward:
            video2xreward();
            return true;
        case RewardCode::CompleteCoins:
            videocoinreward();
            return true;
        default:
            return false;
    }
}

void LevelComplete::video2xreward() {
    sc::log::info("watched Video done resume game");
    // Adds the amount shown before doubling it, which keeps the label equal to the run's total.
    // With 300 from storeRun, the first video adds 300 and shows 600; a second adds 600 and shows
    // 1200.
    StoreManager::AddCoins(rewardCoinsCount);
    // Each further video doubles again; the shown amount stops at the int limit.
    rewardCoinsCount = rewardCoinsCount > INT_MAX / 2 ? INT_MAX : rewardCoinsCount * 2;
    setText(rewardCoinsTxt, rewardCoinsCount);
    showBalance();
    // Clears the code so this reward doesn't stay marked as due.
    if (AdManager* ads = AdManager::Instance()) ads->rewardnum = rewardNumber(RewardCode::None);
}

void LevelComplete::WatchVideoNEarn() {
    ScreenSounds::play(InGameSounds::Button);
    if (AdManager* ads = AdManager::Instance()) {
        ads->ShowRewarded();
        ads->rewardnum = rewardNumber(RewardCode::CompleteCoins);  // paid by videocoinreward
    }
}

// Pays a fixed amount and leaves rewardCoinsCount alone, so a later doubling still works from the
// level's reward.
void LevelComplete::videocoinreward() {
    sc::log::info("watched Video done resume game");
    StoreManager::AddCoins(Rewards::kVideoCoins);
    showBalance();
    if (AdManager* ads = AdManager::Instance()) ads->rewardnum = rewardNumber(RewardCode::None);
}

}  // namespace game
