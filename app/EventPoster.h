#pragma once
// Key and mouse events made up inside the process and posted to the window's own event queue,
// so they come back through Window::pollEvents, the translator, the input module and the UI's
// hit test exactly as a person's would. Replays and tests play keys and the mouse with it.
#include <string_view>

#include "platform/core/Math.h"

namespace sc {
class Window;
}

namespace sc::app {

class EventPoster {
  public:
    explicit EventPoster(const Window& window) : window_(window) {}

    // Whether SDL has a key the window reports by this name ("return", "up", "space",
    // "left shift", "q"; the names of platform/input/InputNames.h).
    static bool knowsKey(std::string_view name);
    // False for a name SDL has no key for.
    bool key(std::string_view name, bool down);
    // Positions are window pixels from the top-left (what CanvasMapping::toPixels gives);
    // buttons 0 left, 1 right, 2 middle, 3 and 4 the side buttons. False when the queue is full.
    bool mouseMove(Vec2 pixels);
    bool mouseButton(Vec2 pixels, int button, bool down);

  private:
    struct Point {
        int x = 0;
        int y = 0;
    };
    Point toWindow(Vec2 pixels) const;

    const Window& window_;
    Point last_;  // where the posted mouse is, for the motion's relative part
};

}  // namespace sc::app
