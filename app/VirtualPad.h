#pragma once
// A gamepad made up inside the process: SDL's virtual joystick with the standard controller
// layout, so SDL maps it as a game controller and its presses come back from the window as
// controller events, exactly as a plugged-in pad's do. Replays and tests play the player's pad
// on it. While it is attached, pads play whether or not the window has the focus.
#include <memory>
#include <string>
#include <string_view>

struct _SDL_Joystick;
struct _SDL_GameController;

namespace sc::app {

class VirtualPad {
  public:
    // Null, with the reason in `whyNot`, when SDL cannot attach one.
    static std::unique_ptr<VirtualPad> attach(std::string& whyNot);
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    // A button by its controller name ("a", "b", "start", "dpdown", "leftshoulder", ...); false
    // for a name SDL does not know.
    bool setButton(std::string_view button, bool down);
    // An axis by its controller name ("leftx", "lefty", "lefttrigger", ...), -1..1 (triggers
    // 0..1, "lefty" grows downwards); false for a name SDL does not know.
    bool setAxis(std::string_view axis, float value);

  private:
    VirtualPad() = default;
    int deviceIndex_ = -1;
    _SDL_Joystick* joystick_ = nullptr;
    // Held open from the start, so a press in the very first frame already comes back as a
    // controller event (the window opens the controller only when it sees it added).
    _SDL_GameController* controller_ = nullptr;
};

}  // namespace sc::app
