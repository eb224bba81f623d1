#pragma once
// Everything the game can ask about its input in one frame: keys, mouse, touches, gamepad,
// the two smoothed axes and the gamepad actions. Fed plain events by InputSystem.
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/ButtonSet.h"
#include "platform/input/CanvasMapping.h"
#include "platform/input/InputDevice.h"
#include "platform/input/InputEvent.h"
#include "platform/input/Pointer.h"
#include "platform/input/VirtualAxis.h"

namespace sc {

class InputState {
  public:
    static constexpr int MouseButtons = 3;  // left, right, middle

    // Gamepad button behind each action ({"fire", "a"}); the defaults when nothing is given.
    using ActionMap = std::vector<std::pair<std::string, std::string>>;
    static ActionMap defaultActions();

    InputState();

    // Start of a frame: forgets the last frame's edges, drops released pointers and turns the
    // pointers pressed last frame to held.
    void newFrame();
    // Positions are window pixels; `canvas` gives their canvas units.
    void apply(const InputEvent& event, const CanvasMapping& canvas);
    // After the frame's events: moves the smoothed axes; dt in seconds of real time.
    void updateAxes(float dt);
    // What the game is left with when someone else captures the keys and the pad: every held key
    // and pad button goes up (with its edge this frame), the pad's and the scripted axes go to 0
    // and the smoothed axes straight to 0. Pointers and focus stay as they are.
    void releaseDevices();
    // The scripted axis values of `other` (a timeline's held values, given back after a capture).
    void copyScriptedAxes(const InputState& other) { scriptedAxes_ = other.scriptedAxes_; }
    void setLastDevice(InputDevice device) { lastDevice_ = device; }
    void setActions(ActionMap actions) { actions_ = std::move(actions); }
    const ActionMap& actions() const { return actions_; }

    // 0 for an unknown axis name.
    float axis(std::string_view name) const;
    float axisRaw(std::string_view name) const;

    const ButtonSet& keys() const { return keys_; }
    const ButtonSet& padButtons() const { return padButtons_; }
    // 0 for an axis that never moved.
    float padAxis(std::string_view name) const;

    // Buttons outside 0..2 read as never pressed.
    bool mouseButton(int button) const;
    bool mouseButtonDown(int button) const;
    bool mouseButtonUp(int button) const;
    Vec2 mousePosition() const { return mousePosition_; }
    Vec2 mouseCanvasPosition() const { return mouseCanvasPosition_; }

    // Pressed mouse (left button, id Pointer::MouseId) and touches, in the order they went down.
    const std::vector<Pointer>& pointers() const { return pointers_; }
    const Pointer* pointer(int id) const;

    // Pointer until a key, pad button or pad stick is used; a press or move of the mouse or a
    // touch turns it back.
    InputDevice lastDevice() const { return lastDevice_; }
    // False from a FocusLost event to the next FocusGained.
    bool windowFocused() const { return focused_; }
    // The window lost or regained its focus this frame.
    bool focusLost() const { return focusLostEdge_; }
    bool focusGained() const { return focusGainedEdge_; }

    // False for an action that is not mapped.
    bool action(std::string_view name) const;
    bool actionDown(std::string_view name) const;
    bool actionUp(std::string_view name) const;

  private:
    struct NamedValue {
        std::string name;
        float value;
    };
    static float valueOf(const std::vector<NamedValue>& list, std::string_view name);
    static void setValue(std::vector<NamedValue>& list, std::string_view name, float value);
    const std::string* actionButton(std::string_view name) const;

    void pointerDown(int id, Vec2 pixels, const CanvasMapping& canvas);
    void pointerUp(int id, Vec2 pixels, const CanvasMapping& canvas);
    void pointerMove(int id, Vec2 pixels, const CanvasMapping& canvas);
    float axisTarget(std::size_t axisIndex) const;

    ButtonSet keys_;
    ButtonSet padButtons_;
    std::vector<NamedValue> padAxes_;
    std::vector<NamedValue> scriptedAxes_;
    std::array<ButtonEdges, MouseButtons> mouse_{};
    Vec2 mousePosition_{0};
    Vec2 mouseCanvasPosition_{0};
    std::vector<Pointer> pointers_;
    // Pointers released in the frame they went down: they read Down now and Up next frame.
    std::vector<int> releaseNextFrame_;
    std::vector<VirtualAxis> axes_;  // one per AxisBinding::all()
    ActionMap actions_;
    InputDevice lastDevice_ = InputDevice::Pointer;
    bool focused_ = true;
    bool focusLostEdge_ = false;
    bool focusGainedEdge_ = false;
};

}  // namespace sc
