#pragma once
// The level's hint panel as gameplay and the result screens see it (game/level builds it):
// whether a hint holds the game, which hint is up, and putting hints away.

namespace game {

class HintPanel {
  public:
    virtual bool hintHoldsTheGame() const = 0;
    virtual int hintShowing() const = 0;  // 1 drive, 2 tilt, 3 fire; 0 none
    virtual void dismissHint() = 0;
    virtual void cancelPendingHint() = 0;

  protected:
    ~HintPanel() = default;
};

}  // namespace game
