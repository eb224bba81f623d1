#pragma once
// The level selection page of the menu scene: the coin balance and a strip of ten level buttons,
// each showing its unlocked or locked face by the stored level counter. An unlocked level is
// recorded for the level scenes and the garage opens; the next locked level can be unlocked by
// a rewarded video.
#include "game/services/RewardReceiver.h"
#include "platform/core/Component.h"

namespace sc {
class Scrollbar;
class Text;
}  // namespace sc

namespace game {

class LevelSelectionHandler : public sc::Component, public RewardReceiver {
  public:
    sc::Ref<sc::SceneObject> backBtn;
    sc::Ref<sc::SceneObject> levelsView;
    sc::Ref<sc::SceneObject> title;
    sc::Ref<sc::Scrollbar> lvlSelectionScrollBar;
    // Its children, in order, are the buttons of level 1, 2, 3 ...; each has the unlocked face
    // as its second child and the locked face as its third.
    sc::Ref<sc::SceneObject> levelsObj;
    sc::Ref<sc::Text> CurrentBalance;

    static LevelSelectionHandler* Instance();
    static void resetClassState();

    static void Reflect(sc::TypeBuilder<LevelSelectionHandler>& t);

    int currentLevel() const { return CurrentLevel; }

    void Awake() override;
    void Start() override;

    void Open();
    void Close();
    void Back();
    void setLevelDetails(int unlockedLevelsCount);
    // Each tile's "Record" label: the level's best stars and best time, empty while unplayed.
    void showRecords();
    void levelClick(int index);
    void continueClick();
    void LockedLvlClick();
    void LevelOpener(int index);
    void watchtounlock();
    bool receiveReward(RewardCode code) override;
    void videolevelreward();
    void WatchAndEarn();
    void setWeaponDetails(int weponUnlockedCount);
    void changePos();

  private:
    static inline sc::Ref<LevelSelectionHandler> _instance;
    int CurrentLevel = 0;  // level number of the last level button pressed
};

}  // namespace game
