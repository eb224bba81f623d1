#pragma once
// The result screen of a won level, in the level scenes. Opened by the level-end routine: it
// unlocks the next level, stops the controls and sounds, rates the run with 0 to 3 stars, pays
// the level's coins with the run's record in one transaction (LevelPayout), says how the time
// compares with the best, shows a banner for awards won by the run, and asks for an interstitial.
// Its buttons offer two rewarded videos (the level reward once more, or 2500 coins), the rate
// link, the next level, a replay, a race against the ghost of the best run and the menu.
#include <string>
#include <vector>

#include "game/gameplay/LevelScreens.h"
#include "game/progress/LevelPayout.h"
#include "game/screens/BackPress.h"
#include "game/services/RewardReceiver.h"
#include "platform/core/Component.h"

namespace sc {
class Text;
}

namespace game {

class LevelComplete : public sc::Component, public LevelScreen, public RewardReceiver {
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
    sc::Ref<sc::SceneObject> raceGhostBtn;  // shown while a ghost of this level and truck is kept
    sc::Ref<sc::Text> totalCoinsTxt;
    sc::Ref<sc::Text> rewardCoinsTxt;
    sc::Ref<sc::Text> CurrentBalance;
    sc::Ref<sc::Text> recordTxt;           // "NEW BEST 41.2 s (-1.8 s)" or the gap to the best
    sc::Ref<sc::SceneObject> awardBanner;  // shown when the run won awards
    sc::Ref<sc::Text> awardTxt;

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

    LevelScreenKind levelScreenKind() const override { return LevelScreenKind::Complete; }

    void Open() override;
    void SetUpDetails();
    void Next();
    void Retry();
    // The same level again at once, with the ghost of the best run shown.
    void RaceGhost();
    void Home();
    void Close();
    void rateClick();
    void RewardX2();
    bool receiveReward(RewardCode code) override;
    void video2xreward();
    void WatchVideoNEarn();
    void videocoinreward();

    int rewardCoins() const { return rewardCoinsCount; }
    int stars() const { return gotStarCount; }

  private:
    void showBalance();
    // Pays the level and stores the record of this run.
    void storeRun();
    void showRecord();
    // Stores the awards this run won and names them on the banner.
    void showNewAwards();

    int rewardCoinsCount = 0;  // coins paid for this run; doubled by each double-reward video
    static inline sc::Ref<LevelComplete> _instance;
    BackPress back_;
    int gotStarCount = 0;  // 0..3
    PayoutResult payout_;  // what the last payout stored, for the record line
    int runTimeMs_ = 0;    // the run's time from the start to the destination
};

}  // namespace game
