#pragma once
// The game's ads-and-links manager: counts launches and runs the welcome step after the splash,
// pays the welcome bonuses, forwards ad requests to AdNetworkScript, holds the pending reward
// code and pays it out when a rewarded video completes, and opens the store pages. Created in
// the boot scene on a root object, it survives every scene load; a second one destroys itself.
#include <array>
#include <string>
#include <string_view>

#include "game/progress/StoredKeys.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Routine.h"

namespace game {

class AdManager : public sc::Component {
  public:
    // One row of the reward table: the code a requester sets and the handler it names.
    // The screens' rewards, paid in this order after the welcome-back coins, which the manager
    // pays itself.
    static constexpr std::array<RewardCode, 8> kScreenRewards = {
        RewardCode::ResumeRun,     RewardCode::FailCoins,        RewardCode::DoubleLevelReward,
        RewardCode::CompleteCoins, RewardCode::UnlockLevel,      RewardCode::UnlockTruck,
        RewardCode::GarageCoins,   RewardCode::GaragePopupCoins,
    };

    std::string PackageName;  // empty in the scene: the "ads.packageName" setting
    int rewardnum = 0;        // pending RewardCode, 0 = none
    sc::Ref<sc::SceneObject> Ratepopup;
    sc::Ref<sc::SceneObject> Welcomepopup;
    sc::Asset<sc::AudioClip> welcomeSound;  // played as a welcome popup opens; none: silent
    sc::Ref<sc::SceneObject> Welcomebackpoup;
    sc::Ref<sc::SceneObject> loadingimage;

    static AdManager* Instance();
    static void resetClassState();
    // The stored "IsRated" reads "true": the result screens then lock their rate buttons.
    static bool rated();

    static void Reflect(sc::TypeBuilder<AdManager>& t);

    void Awake() override;
    void OnDestroy() override;

    void callbonus();
    void CallMenu();
    sc::Routine Callmenuafterloading();
    void welcomeclaim();
    void welcomebackclaim();
    void welcomebackvideo();
    void ShowInterstitial();
    void ShowRewarded();
    void OnRewardedEarned();
    void RateUS();
    void Moregames();

  private:
    static constexpr float kMenuLoadDelay = 1.0f;  // s of game time the loading picture shows
    static constexpr int kLoaderSceneIndex = 1;

    // Calls the row's handler on its live screen; logs when the screen is missing, leaving the
    // code pending as an unpaid video would.
    // The loaded scenes' screen that pays `code` pays it (see RewardReceiver).
    static void payOut(RewardCode code);
    // The loading picture covers the way to the menu: it hides once a scene past the loader is in.
    void OnSceneLoaded(const std::string& scene);
    // True the first time only: each launch pays one welcome bonus, whichever button or video
    // asks for it.
    bool settleWelcome();

    static inline sc::Ref<AdManager> _instance;
    bool welcomeSettled_ = false;
    bool menuLoadUnderWay_ = false;  // from CallMenu until a scene past the loader is in
    sc::Event<const std::string&>::Handle sceneLoadedHandle_ = 0;
};

}  // namespace game
