#pragma once
// The keys and pad controls that drive the focus, read once a frame from the Input facade:
// arrows, d-pad and left stick move (once when pushed, again after kRepeatDelay held, then every
// kRepeatInterval, in real time, so menus work at time scale 0); Tab and Shift+Tab cycle;
// Return, Space and pad A press. Escape, pad B and Start are never read: back and pause belong
// to the game.
#include <optional>
#include <string_view>

#include "platform/ui/FocusGeometry.h"

namespace sc {

struct FocusIntent {
    std::optional<FocusDirection> move;
    int cycle = 0;         // +1 Tab, -1 Shift+Tab
    bool press = false;    // a press key went down (none was holding a press)
    bool release = false;  // the key holding the press is up
};

class FocusInput {
  public:
    static constexpr float kRepeatDelay = 0.4f;      // s of real time held before the first repeat
    static constexpr float kRepeatInterval = 0.15f;  // s between repeats
    static constexpr float kStickThreshold = 0.5f;   // how far the stick is pushed to move

    // `realDt`: the frame's real seconds.
    FocusIntent read(float realDt);
    // The direction held now moves no more until it is let go (a press that only showed the
    // focus).
    void holdStill();

  private:
    std::optional<FocusDirection> stickDirection() const;
    bool held(FocusDirection direction) const;

    std::optional<FocusDirection> held_;   // the direction that repeats
    float repeatIn_ = 0.0f;                // s until it repeats
    std::optional<FocusDirection> stick_;  // where the stick pointed last frame
    std::string_view pressKey_;            // the key or pad button holding the press; empty if none
    bool pressOnPad_ = false;
};

}  // namespace sc
