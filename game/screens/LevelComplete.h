#pragma once
// The result screen of a won level, in the level scenes. Opened by the level-end routine: it
// unlocks the next level, stops the controls and sounds, rates the run with 0 to 3 stars, pays
// the level's coins and asks for an interstitial. Its buttons offer two rewarded videos (the
// level reward once more, or 2500 coins), the rate link, the next level, a replay and the menu.
#include <vector>

#include "game/screens/BackPress.h"
#include "platform/core/Component.h"

namespace sc {
class Text;
}

namespace game {

class LevelComplete : public sc::Component {
  public:
    std::vector<sc::Ref<sc::SceneObject>> fillStars;  // the first n are on for n stars
    sc::Ref<sc::SceneObject> popUp;
    sc::Ref<sc::SceneObject> closeBtn;
    sc::Ref<sc::SceneObject> watchVideoBtn;
    sc::Ref<sc::SceneObject> currentBalObj;
    sc::Ref<sc::SceneObject> homeBtn;
    sc::Ref<sc::SceneObject> rateBtn;  // carries a Button
    sc::Ref<sc::SceneObject> continueBtn;
    sc::Ref<sc::SceneObject> replayBtn;
    sc::Ref<sc::SceneObject> rewardBtn;
    sc::Ref<sc::Text> totalCoinsTxt;
    sc::Ref<sc::Text> rewardCoinsTxt;
    sc::Ref<sc::Text> CurrentBalance;

    static constexpr int kCoinsPerLevel = 1000;
    static constexpr int kMaxRewardCoins = 5000;
    static constexpr int kVideoCoins = 2500;
    static constexpr int kLastLevel = 10;
    // The continue button's caption: the next level, or after the last one the level selection
    // it leads to anyway.
    static constexpr const char* kNextCaption = "NEXT";
    static constexpr const char* kLastCaption = "LEVELS";

    // The live screen, found in the loaded scenes (switched off too) while the reference is empty.
    static LevelComplete* Instance();
    static void resetClassState();

    static void Reflect(sc::TypeBuilder<LevelComplete>& t);

    void Awake() override;
    // Escape or pad B is the home button.
    void Update() override;

    void Open();
    void SetUpDetails();
    void Next();
    void Retry();
    void Home();
    void Close();
    void rateClick();
    void RewardX2();
    void video2xreward();
    void WatchVideoNEarn();
    void videocoinreward();

    int rewardCoins() const { return rewardCoinsCount; }
    int stars() const { return gotStarCount; }

  private:
    void showBalance();

    int rewardCoinsCount = 0;  // coins paid for this run; doubled by each double-reward video
    static inline sc::Ref<LevelComplete> _instance;
    BackPress back_;
    int gotStarCount = 0;  // 0..3
};

}  // namespace game
