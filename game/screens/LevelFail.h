#pragma once
// The result screen of a lost run, in the level scenes. Opened by the truck, by the crash screen
// when it closes and by the pause screen's home button: it silences the run, shows the balance,
// offers a rewarded video for 2500 coins and the rate link, leads back to the menu scene and asks
// for an interstitial. The run itself pays nothing.
#include "game/gameplay/LevelScreens.h"
#include "game/screens/BackPress.h"
#include "game/services/RewardReceiver.h"
#include "platform/core/Component.h"

namespace sc {
class Text;
}

namespace game {

class LevelFail : public sc::Component, public LevelScreen, public RewardReceiver {
  public:
    sc::Ref<sc::Text> totalCoinsTxt;
    sc::Ref<sc::Text> rewardCoinsTxt;  // always "0"
    sc::Ref<sc::SceneObject> popUp;
    sc::Ref<sc::SceneObject> closeBtn;
    sc::Ref<sc::SceneObject> replayBtn;
    sc::Ref<sc::SceneObject> watchVideoBtn;
    sc::Ref<sc::SceneObject> currentBalObj;
    sc::Ref<sc::SceneObject> homeBtn;
    sc::Ref<sc::SceneObject> rateBtn;  // carries a Button
    sc::Ref<sc::Text> CurrentBalance;

    // The live screen, found in the loaded scenes (switched off too) while the reference is empty.
    static LevelFail* Instance();
    static void resetClassState();

    static void Reflect(sc::TypeBuilder<LevelFail>& t);

    void Awake() override;
    // Escape or pad B is the home button.
    void Update() override;

    LevelScreenKind levelScreenKind() const override { return LevelScreenKind::Fail; }

    void Open() override;
    void SetUpDetails();
    void replay();
    void GoToHome();
    void Close();
    void rateClick();
    void WatchVideoNEarn();
    bool receiveReward(RewardCode code) override;
    void videocoinreward();

  private:
    void showBalance();
    // The first control hint of level 1 is still waiting: it must not pop up over this screen.
    static void cancelPendingHint();

    static inline sc::Ref<LevelFail> _instance;
    BackPress back_;
};

}  // namespace game
