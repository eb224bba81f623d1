/*
 * Keeps one manager alive across scenes, counts launches, leads from the splash to the menu and
 * pays out rewarded videos. callbonus picks a welcome pop-up or goes to CallMenu; the claims pay
 * through settleWelcome and then also call CallMenu. For a video, the requester calls ShowRewarded
 * and then sets rewardnum; OnRewardedEarned reads that code and either pays the welcome-back coins
 * itself or has payOut find a screen that accepts it.
 */
#include "game/services/AdManager.h"

#include <string>
#include <vector>

#include "game/ClassInstance.h"
#include "game/audio/InterfaceSound.h"
#include "game/progress/StoreManager.h"
#include "game/services/AdNetworkScript.h"
#include "game/services/LaunchClock.h"
#include "game/services/RewardReceiver.h"
#include "game/services/StoreLinks.h"
#include "platform/ads/AdService.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/storage/Prefs.h"

namespace game {

namespace {
using StoredKeys::kIsRated;
using StoredKeys::kRateClick;
using StoredKeys::kSessionCount;

void setActive(const sc::Ref<sc::SceneObject>& object, bool active) {
    if (sc::SceneObject* o = object.get()) o->SetActive(active);
}

// What the ad screen says a rewarded video pays, by reward code; empty for none.
std::string rewardText(int code) {
    // The five coin codes share one text because each names the same kVideoCoins amount. A number
    // outside the enum matches no case and also ends in the empty string.
    switch (static_cast<RewardCode>(code)) {
        case RewardCode::ResumeRun:
            return "resume the run";
        case RewardCode::DoubleLevelReward:
            return "double the level reward";
        case RewardCode::UnlockLevel:
            return "unlock the next level";
        case RewardCode::UnlockTruck:
            return "unlock this truck";
        case RewardCode::FailCoins:
        case RewardCode::CompleteCoins:
        case RewardCode::GarageCoins:
        case RewardCode::GaragePopupCoins:
        case RewardCode::WelcomeBackCoins:
            return "+" + std::to_string(Rewards::kVideoCoins) + " coins";
        case RewardCode::None:
            break;
    }
    return "";
}
}  // namespace

AdManager* AdManager::Instance() {
    return keptInstance(_instance, InstanceSearch::AlsoSwitchedOff);
}

void AdManager::resetClassState() {
    _instance.reset();
}

bool AdManager::rated() {
    return sc::Prefs::GetString(kIsRated, "false") == "true";
}

void AdManager::Reflect(sc::TypeBuilder<AdManager>& t) {
    t.field("PackageName", &AdManager::PackageName)
        .field("rewardnum", &AdManager::rewardnum)
        .field("Ratepopup", &AdManager::Ratepopup)
        .field("Welcomepopup", &AdManager::Welcomepopup)
        .field("welcomeSound", &AdManager::welcomeSound)
        .field("Welcomebackpoup", &AdManager::Welcomebackpoup)
        .field("loadingimage", &AdManager::loadingimage)
        .op("callbonus", &AdManager::callbonus)
        .op("CallMenu", &AdManager::CallMenu)
        .op("Callmenuafterloading", &AdManager::Callmenuafterloading)
        .op("welcomeclaim", &AdManager::welcomeclaim)
        .op("welcomebackclaim", &AdManager::welcomebackclaim)
        .op("welcomebackvideo", &AdManager::welcomebackvideo)
        .op("ShowInterstitial", &AdManager::ShowInterstitial)
        .op("ShowRewarded", &AdManager::ShowRewarded)
        .op("OnRewardedEarned", &AdManager::OnRewardedEarned)
        .op("RateUS", &AdManager::RateUS)
        .op("Moregames", &AdManager::Moregames);
}

void AdManager::Awake() {
    // Loading the boot scene again creates a second manager. It destroys itself before subscribing
    // or counting, so the launch is counted once and the first manager keeps its state.
    if (AdManager* live = _instance.get(); live && live != this && !live->isDestroying()) {
        gameObject().runtime().Destroy(&gameObject());
        return;
    }
    _instance = this;
    gameObject().runtime().DontDestroyOnLoad(&gameObject());
    sceneLoadedHandle_ =
        gameObject().runtime().sceneLoaded.add([this](const std::string& scene) { OnSceneLoaded(scene); });
    // A package name set on the component wins over the project's setting.
    if (PackageName.empty()) PackageName = gameObject().runtime().project().getString("ads.packageName", "");

    // Stored values, not this copy's: another copy on the same data folder may have written them
    // since this one opened it, and two copies started together count two launches.
    if (sc::Prefs::GetInt(kRateClick) == 0)
        sc::Prefs::UpdateInt(kRateClick, 0, [](int stored) { return stored; });
    sc::Prefs::UpdateInt(kSessionCount, 0, [](int stored) { return stored + 1; });
    LaunchClock::recordLaunch();
}

void AdManager::OnDestroy() {
    // A duplicate that left Awake early never subscribed and has no handle to remove. For the live
    // manager, the callback holds this and must not outlast it.
    if (sceneLoadedHandle_ != 0) gameObject().runtime().sceneLoaded.remove(sceneLoadedHandle_);
}

void AdManager::OnSceneLoaded(const std::string& scene) {
    // Scene loads that CallMenu did not start, such as a level's, leave the loading picture alone.
    if (!menuLoadUnderWay_) return;
    const std::vector<std::string>& build = gameObject().runtime().project().buildScenes();
    // The index is checked against the build list first, so a project with fewer scenes simply has
    // no loader to recognise.
    const bool loader = kLoaderSceneIndex < static_cast<int>(build.size()) &&
                        build[static_cast<std::size_t>(kLoaderSceneIndex)] == scene;
    // The loader is only a stop on the way: the picture stays up and the flag stays set until the
    // scene after it has loaded.
    if (loader) return;
    menuLoadUnderWay_ = false;
    setActive(loadingimage, false);
}

// True for the first welcome payment of this manager's life, false afterwards. The first-launch
// claim, the welcome-back claim and the welcome-back video share it, so only one of them can pay.
bool AdManager::settleWelcome() {
    if (welcomeSettled_) {
        sc::log::info("welcome bonus already paid this launch");
        return false;
    }
    welcomeSettled_ = true;
    return true;
}

void AdManager::callbonus() {
    const int sessions = sc::Prefs::GetInt(kSessionCount);
    // Awake has already counted this launch, so 1 means the first one. Later launches get the
    // welcome-back pop-up when LaunchClock says it is due, and otherwise go straight to the menu.
    if (sessions == 1) {
        setActive(Welcomepopup, true);
        InterfaceSound::play(welcomeSound);
    } else if (sessions > 1 && LaunchClock::welcomeBackDue()) {
        setActive(Welcomebackpoup, true);
        InterfaceSound::play(welcomeSound);
    } else if (sessions > 1) {
        CallMenu();
    }
}

void AdManager::CallMenu() {
    setActive(loadingimage, true);
    // A second call while the menu is on its way would load it twice.
    if (menuLoadUnderWay_) return;
    // Set before the routine starts, so calls made during its delay are refused as well;
    // OnSceneLoaded clears it.
    menuLoadUnderWay_ = true;
    StartCoroutine(Callmenuafterloading());
}

sc::Routine AdManager::Callmenuafterloading() {
    co_await sc::Wait{kMenuLoadDelay};
    gameObject().runtime().LoadScene(kLoaderSceneIndex);
}

void AdManager::welcomeclaim() {
    setActive(Welcomepopup, false);
    if (!settleWelcome()) return;
    StoreManager::AddCoins(Rewards::kWelcomeCoins);
    CallMenu();
}

void AdManager::welcomebackclaim() {
    setActive(Welcomebackpoup, false);
    // A repeated claim still closes the pop-up but pays nothing, shows no ad and starts no load.
    if (!settleWelcome()) return;
    StoreManager::AddCoins(Rewards::kWelcomeBackCoins);
    ShowInterstitial();
    CallMenu();
}

void AdManager::welcomebackvideo() {
    ShowRewarded();
    rewardnum = rewardNumber(RewardCode::WelcomeBackCoins);
}

void AdManager::ShowInterstitial() {
    if (AdNetworkScript* network = AdNetworkScript::_instance.get()) network->Showmainad();
    sc::log::info("Ad Show");
}

void AdManager::ShowRewarded() {
    if (AdNetworkScript* network = AdNetworkScript::_instance.get()) network->showreward();
    // The requester sets the code just after this call; the screen reads it as it draws.
    sc::AdService::nameReward([manager = sc::Ref<AdManager>(this)] {
        return manager ? rewardText(manager->rewardnum) : std::string();
    });
}

void AdManager::OnRewardedEarned() {
    int c = rewardnum;
    if (c == rewardNumber(RewardCode::WelcomeBackCoins)) {
        setActive(Welcomebackpoup, false);
        // Cleared whether or not the bonus is still payable, so the code cannot be paid again by a
        // later reward.
        rewardnum = rewardNumber(RewardCode::None);
        if (settleWelcome()) {
            StoreManager::AddCoins(Rewards::kVideoCoins);
            CallMenu();
        }
        c = rewardnum;
    }
    for (const RewardCode code : kScreenRewards) {
        // rewardnum is read again after each step because a receiver may change it while paying;
        // crashPage, for one, resets it to None. The loop therefore compares against the current
        // code, not the one it started with.
        if (c == rewardNumber(code)) payOut(code);
        c = rewardnum;
    }
}

void AdManager::payOut(RewardCode code) {
    std::vector<RewardReceiver*> screens;
    // Searches switched-off objects too, since a screen may have closed while the video played.
    // The first receiver to return true ends the search, so one reward is paid by one screen.
    sc::Runtime::current().FindObjectsOfType(screens, true);
    for (RewardReceiver* screen : screens) {
        if (screen->receiveReward(code)) return;
    }
    sc::log::error("reward " + std::to_string(rewardNumber(code)) +
                   ": no screen in the loaded scenes pays it, nothing paid");
}

void AdManager::RateUS() {
    // The rating is recorded only when the store page is reported as opened; otherwise rated keeps
    // its previous answer.
    if (!StoreLinks::openAppPage(PackageName)) return;
    sc::Prefs::SetInt(kRateClick, 1);
    sc::Prefs::SetString(kIsRated, "true");
}

void AdManager::Moregames() {
    StoreLinks::openDeveloperPage(gameObject().runtime().project().getString("ads.developerId", ""));
}

}  // namespace game
