#pragma once
// Offered 3 s after a crash once a save point has been passed: a rewarded video puts a fresh
// truck back at the save point; closing without it hands over to the level fail screen. Every
// crash with a save point opens it again, with no limit on resumes.
#include "game/gameplay/LevelScreens.h"
#include "game/screens/BackPress.h"
#include "game/services/RewardReceiver.h"
#include "platform/core/Component.h"

namespace game {

class crashPage : public sc::Component, public LevelScreen, public RewardReceiver {
  public:
    sc::Ref<sc::SceneObject> WatchResumeLevel;
    sc::Ref<sc::SceneObject> popUp;
    sc::Ref<sc::SceneObject> closeBtn;

    // The live screen, found in the loaded scenes (switched off too) while the reference is empty.
    static crashPage* Instance();
    static void resetClassState();

    static void Reflect(sc::TypeBuilder<crashPage>& t);

    void Awake() override;
    // Escape or pad B is the close button.
    void Update() override;

    LevelScreenKind levelScreenKind() const override { return LevelScreenKind::Crash; }

    void Open() override;
    void Close();
    void watchVideoToResume();
    bool receiveReward(RewardCode code) override;
    void videoresumereward();

  private:
    static inline sc::Ref<crashPage> _instance;
    bool isOnlyClosePop = false;  // closing because the run resumes: no level fail screen
    BackPress back_;
};

}  // namespace game
