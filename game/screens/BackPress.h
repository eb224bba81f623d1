#pragma once
// The back press of the keyboard and the gamepad (Escape, pad B), for the screens that take it
// as their own back button. A screen opened by a press must not take that same press again, so
// a press in the frame the screen opened does not count.
#include <cstdint>

namespace game {

class BackPress {
  public:
    // Escape or the pad's back button went down this frame.
    static bool down();

    // The screen opened in this frame.
    void opened();
    // A back press this frame, the screen having been open before it.
    bool taken() const;

  private:
    std::uint64_t openedInFrame_ = 0;
    bool everOpened_ = false;
};

}  // namespace game
