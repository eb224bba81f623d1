#pragma once
// The control hints of level 1, shown once per install: first the drive buttons, then the tilt
// buttons, then the fire button. Each hint stops the game clock, lifts the buttons it explains
// above the dimming overlay (gamePlayHandler.helpParent), shows its panel and waits for the level
// controller's button handlers to call hideHelp. The first comes 2 s after the level starts, the
// others from hint zones (helpTrigger). Dismissing the third stores "HelpDone" = 1. Keyboard and
// gamepad players dismiss a hint with the control it teaches, and each hint names the controls
// of the device used last.
#include "game/gameplay/HintPanel.h"
#include "platform/core/Component.h"

namespace game {

class helpController : public sc::Component, public HintPanel {
  public:
    int helpState = 0;         // hint shown or about to be: 1 drive, 2 tilt, 3 fire; 0 none
    int nextHelpState = 0;     // hint the next zone shows: one more than the last shown
    bool isHelpShown = false;  // a hint holds the game; the truck does not drive meanwhile

    // The live hint controller (set when it is created), else the one in the loaded scene.
    static helpController* Instance();
    static void resetClassState();

    static void Reflect(sc::TypeBuilder<helpController>& t);

    void Awake() override;
    void Start() override;
    void Update() override;

    void showHelp();
    void hideHelp();
    // A hint zone was entered: its hint comes next. A zone reached before the first hint came
    // (a player who drove off at once) takes that hint's place, and the drive buttons wake.
    void zoneReached();

    bool hintHoldsTheGame() const override { return isHelpShown; }
    int hintShowing() const override { return helpState; }
    void dismissHint() override { hideHelp(); }
    void cancelPendingHint() override { CancelInvoke(&helpController::showHelp); }

  private:
    // The key, stick or pad button the shown hint teaches is in use.
    static bool taughtControlUsed(int state);
    // Writes the shown hint's text for the device used last into its panel.
    void nameControls();

    static sc::Ref<helpController> instance;
};

}  // namespace game
