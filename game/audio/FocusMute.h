#pragma once
// Silences the three sound channels while the window has lost the focus (another window in
// front, or minimised), and gives them back as the sound switches say when it returns. Lives on
// the sound channels' object, across every scene; a level also pauses (the level controller).
#include "platform/core/Component.h"

namespace game {

class FocusMute : public sc::Component {
  public:
    static void Reflect(sc::TypeBuilder<FocusMute>&) {}

    void Awake() override;
    void Update() override;

  private:
    bool wasAway_ = false;
};

}  // namespace game
