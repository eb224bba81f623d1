#pragma once
// Named buttons (keys, gamepad buttons) with their held state and this frame's edges.
// A button pressed and released within one frame reads down and up in that frame, never held.
#include <string>
#include <string_view>
#include <vector>

namespace sc {

struct ButtonEdges {
    bool held = false;
    bool down = false;  // went down this frame
    bool up = false;    // went up this frame

    // Repeats of a press while held, and releases of a button not held, change nothing.
    void press() {
        if (held) return;
        held = true;
        down = true;
    }
    void release() {
        if (!held) return;
        held = false;
        up = true;
    }
    void newFrame() { down = up = false; }
};

class ButtonSet {
  public:
    // Names compare without regard to case.
    void press(std::string_view name);
    void release(std::string_view name);
    // Every held button goes up (with its edge this frame).
    void releaseAll();
    void newFrame();

    bool held(std::string_view name) const;
    bool down(std::string_view name) const;
    bool up(std::string_view name) const;

  private:
    struct Button {
        std::string name;
        ButtonEdges edges;
    };
    const ButtonEdges* find(std::string_view name) const;
    ButtonEdges& entry(std::string_view name);

    std::vector<Button> buttons_;
};

}  // namespace sc
