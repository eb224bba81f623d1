#pragma once
// Turns the window's events into the input module's plain events: y flipped to window pixels
// from the top, key repeats dropped, mouse events the system made up from fingers dropped (the
// fingers come as touches), and finger ids folded to small touch numbers 0, 1, ... in order.
#include <cstdint>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/render/WindowEvent.h"

namespace sc::app {

class WindowEventTranslator {
  public:
    // Appends what `event` means to `out`; `drawableHeight` is the window's height in pixels.
    void translate(const WindowEvent& event, int drawableHeight, std::vector<InputEvent>& out);

  private:
    int touchFor(std::int64_t finger, bool allocate);
    void freeTouch(std::int64_t finger);

    std::vector<std::int64_t> fingers_;  // slot = touch number; -1 free
};

}  // namespace sc::app
