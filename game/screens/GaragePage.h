#pragma once
// The garage page of the menu scene: five display trucks on a turning table, each truck's power
// panel, buying a locked truck with coins or unlocking it by a rewarded video, extra coins by
// rewarded videos, and play, which records the truck and loads the level's theme scene after a
// loading pause.
#include <string>
#include <vector>

#include "game/services/RewardReceiver.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace sc {
class Text;
}

namespace game {

class GaragePage : public sc::Component, public RewardReceiver {
  public:
    sc::Ref<sc::SceneObject> carSetupObj;        // the turntable carrying the display trucks
    float animTime = 0.5f;                       // s, each half of the browse animation
    float delayTime = 0;                         // kept for the scene; not read
    std::vector<sc::Ref<sc::SceneObject>> cars;  // truck order 0..4; exactly one is on
    sc::Ref<sc::SceneObject> prevBtn;
    sc::Ref<sc::SceneObject> nxtBtn;
    sc::Ref<sc::SceneObject> buyRContinueBtn;  // a text on it or below shows the price
    sc::Ref<sc::SceneObject> continueBtn;
    sc::Ref<sc::SceneObject> LockImg;
    sc::Ref<sc::SceneObject> backBtn;
    std::vector<sc::Ref<sc::SceneObject>> carPowerDetails;  // one per truck; at most one is on
    sc::Ref<sc::SceneObject> carPrice;                      // switched off on open; nothing switches it on
    sc::Ref<sc::SceneObject> coinImg;                       // kept for the scene; not read
    sc::Ref<sc::SceneObject> shareToUnlockBtn;
    sc::Ref<sc::Text> CurrentBalance;
    sc::Ref<sc::SceneObject> Addmorecoinspopup;
    sc::Ref<sc::SceneObject> Addcoinsclosebtn;
    sc::Ref<sc::SceneObject> LoadingObj;
    sc::Ref<sc::Text> bestTimeTxt;  // the chosen level's best time with the truck shown

    static GaragePage* Instance();
    static void resetClassState();

    static void Reflect(sc::TypeBuilder<GaragePage>& t);

    int shownCar() const { return carIndex; }
    // Truck i can be driven: truck 0 always, the others once their key is non-zero.
    static bool carUnlocked(int index);

    void Awake() override;
    void Start() override;
    void Update() override;

    void Open();
    void Close();
    void nextClick();
    void prevClick();
    void playClick();
    void shareToUnlock();
    void WatchAndEarn();
    void watchandgetextracoins();
    bool receiveReward(RewardCode code) override;
    void videocarreward();
    void videocoinreward();
    void videocoinrewardpopup();
    void activeextracoinspopup();
    void activecoinsclosebtn();
    void closecoinpopup();
    void setCar();
    // bestTimeTxt for the level chosen and the truck shown.
    void showBestTime();
    void setCarDetails();
    void moveDown();
    void moveUp();
    void animate();
    void setDefaultBtns();
    sc::Routine Gotolevels();

  private:
    static constexpr float kTurnSpeed = 10;       // degrees per second about the table's y
    static constexpr float kDropDepth = 7;        // local units the table drops when browsing
    static constexpr float kDetailsDelay = 1.8f;  // s after Open before the power panel shows
    static constexpr float kCloseBtnDelay = 3;    // s after the extra-coins popup opens
    static constexpr float kLoadingSeconds = 3;   // s of loading overlay before the scene change

    void startLevel(int car);
    void refreshBalance();
    void powerPanelsOff();
    // The last truck that is both shown and priced.
    int lastCar() const;

    static inline sc::Ref<GaragePage> _instance;
    sc::Vec3 defaultPos{0, 0, 0};  // rest local position of carSetupObj
    int carIndex = 0;
};

}  // namespace game
