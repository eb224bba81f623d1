/*
 * Keeps one frame's picture of the input devices. A frame runs in a fixed order: newFrame clears
 * the edges and moves the pointers on a phase, apply takes the events one by one, and updateAxes
 * then moves the smoothed axes towards what the devices say. The queries only read the result.
 * Events alone never move the smoothed axes, so an axis read before updateAxes still shows the
 * frame before.
 */
#include "platform/input/InputState.h"

#include <algorithm>
#include <cmath>

#include "platform/input/AxisBinding.h"

namespace sc {

InputState::ActionMap InputState::defaultActions() {
    return {{"fire", "a"},
            {"nextWeapon", "rightshoulder"},
            {"prevWeapon", "leftshoulder"},
            {"pause", "start"},
            {"back", "b"}};
}

// axes_ has one element for each binding, in the same order. axisTarget, axis and axisRaw rely on
// that and use one index for both lists.
InputState::InputState() : axes_(AxisBinding::all().size()), actions_(defaultActions()) {}

void InputState::newFrame() {
    focusLostEdge_ = false;
    focusGainedEdge_ = false;
    keys_.newFrame();
    padButtons_.newFrame();
    for (ButtonEdges& b : mouse_)
        b.newFrame();
    // These three steps depend on their order. Pointers that read Up last frame go first, then
    // Down becomes Held, and only then are the delayed releases turned to Up. Were the delayed
    // ones marked before the erase, they would vanish without any frame seeing their release.
    std::erase_if(pointers_, [](const Pointer& p) { return p.phase == PointerPhase::Up; });
    for (Pointer& p : pointers_) {
        if (p.phase == PointerPhase::Down) p.phase = PointerPhase::Held;
    }
    // A tap that starts and ends within frame 10 reads Down in frame 10, Up in frame 11, and is
    // gone in frame 12.
    for (int id : releaseNextFrame_) {
        for (Pointer& p : pointers_) {
            if (p.id == id) p.phase = PointerPhase::Up;
        }
    }
    releaseNextFrame_.clear();
}

void InputState::apply(const InputEvent& e, const CanvasMapping& canvas) {
    const Vec2 at(e.x, e.y);
    using Type = InputEvent::Type;
    switch (e.type) {
        case Type::KeyDown:
            keys_.press(e.key);
            lastDevice_ = InputDevice::Keyboard;
            break;
        case Type::KeyUp:
            keys_.release(e.key);
            break;
        case Type::MouseDown:
        case Type::MouseUp:
        case Type::MouseMove: {
            // A move to where the mouse already is (a window warp) is not the player's hand.
            if (e.type != Type::MouseMove || at != mousePosition_) lastDevice_ = InputDevice::Pointer;
            // Stored only after the comparison above, which needs the old position.
            mousePosition_ = at;
            mouseCanvasPosition_ = canvas.toCanvas(at);
            // A button number outside 0..2 still updates the position and the last device, but
            // presses nothing. The check also guards the array index below.
            const bool isButton = e.pointer >= 0 && e.pointer < MouseButtons;
            if (e.type == Type::MouseMove) {
                pointerMove(Pointer::MouseId, at, canvas);
            } else if (isButton && e.type == Type::MouseDown) {
                mouse_[static_cast<std::size_t>(e.pointer)].press();
                // Only the left button makes a pointer. The others are visible through the
                // mouseButton queries alone.
                if (e.pointer == 0) pointerDown(Pointer::MouseId, at, canvas);
            } else if (isButton) {
                mouse_[static_cast<std::size_t>(e.pointer)].release();
                if (e.pointer == 0) pointerUp(Pointer::MouseId, at, canvas);
            }
            break;
        }
        case Type::TouchDown:
            lastDevice_ = InputDevice::Pointer;
            pointerDown(e.pointer, at, canvas);
            break;
        case Type::TouchUp:
            pointerUp(e.pointer, at, canvas);
            break;
        case Type::TouchMove:
            pointerMove(e.pointer, at, canvas);
            break;
        case Type::PadButtonDown:
            padButtons_.press(e.key);
            lastDevice_ = InputDevice::Gamepad;
            break;
        case Type::PadButtonUp:
            padButtons_.release(e.key);
            break;
        case Type::PadAxis:
            setValue(padAxes_, e.key, std::clamp(e.value, -1.0f, 1.0f));
            // A stick resting slightly off centre keeps sending small values. Without the
            // threshold these would take the last device away from the keyboard or mouse.
            if (std::fabs(e.value) >= AxisBinding::StickDeadZone) lastDevice_ = InputDevice::Gamepad;
            break;
        case Type::AxisValue:
            setValue(scriptedAxes_, e.key, std::clamp(e.value, -1.0f, 1.0f));
            break;
        case Type::FocusLost:
            // The edge is set only on a real change, so a second FocusLost in a row gives no new
            // edge. Losing and regaining focus within one frame sets both edges.
            if (focused_) focusLostEdge_ = true;
            focused_ = false;
            break;
        case Type::FocusGained:
            if (!focused_) focusGainedEdge_ = true;
            focused_ = true;
            break;
        case Type::Quit:
        case Type::Resize:
            break;  // the window's business, handled by InputSystem
    }
}

void InputState::pointerDown(int id, Vec2 pixels, const CanvasMapping& canvas) {
    for (Pointer& p : pointers_) {
        if (p.id != id) continue;
        // Pressed again before the frame saw the release: a fresh press.
        if (p.phase == PointerPhase::Up) p.phase = PointerPhase::Down;
        // Cancels a release still waiting from this frame. With down, up, down in one frame the
        // finger is on the screen at the end, so the pointer must become Held next frame and not
        // Up.
        std::erase(releaseNextFrame_, id);
        p.position = pixels;
        p.canvasPosition = canvas.toCanvas(pixels);
        return;
    }
    pointers_.push_back({id, pixels, canvas.toCanvas(pixels), PointerPhase::Down});
}

void InputState::pointerUp(int id, Vec2 pixels, const CanvasMapping& canvas) {
    for (Pointer& p : pointers_) {
        // An id that is not in the list, or is already Up, changes nothing. A released pointer
        // therefore keeps the position of its release.
        if (p.id != id || p.phase == PointerPhase::Up) continue;
        p.position = pixels;
        p.canvasPosition = canvas.toCanvas(pixels);
        // The press has not been seen by a frame yet. The phase stays Down, and the id waits in
        // releaseNextFrame_ for newFrame; the search keeps it from being listed twice.
        if (p.phase == PointerPhase::Down) {
            if (std::find(releaseNextFrame_.begin(), releaseNextFrame_.end(), id) == releaseNextFrame_.end())
                releaseNextFrame_.push_back(id);
        } else {
            p.phase = PointerPhase::Up;
        }
        return;
    }
}

// Moves only pointers that are down. A mouse moving with no left button pressed has no entry here,
// so only mousePosition_ follows it.
void InputState::pointerMove(int id, Vec2 pixels, const CanvasMapping& canvas) {
    for (Pointer& p : pointers_) {
        if (p.id != id || p.phase == PointerPhase::Up) continue;
        p.position = pixels;
        p.canvasPosition = canvas.toCanvas(pixels);
    }
}

float InputState::axisTarget(std::size_t index) const {
    const AxisBinding& b = AxisBinding::all()[index];
    auto anyHeld = [&](const auto& names) {
        return std::any_of(names.begin(), names.end(), [&](std::string_view k) { return keys_.held(k); });
    };
    // Opposite keys cancel out: with both held this is 1 - 1 = 0. Several keys for the same
    // direction still count as 1.
    const float keys = (anyHeld(b.positiveKeys) ? 1.0f : 0.0f) - (anyHeld(b.negativeKeys) ? 1.0f : 0.0f);
    const float dpad =
        (padButtons_.held(b.positivePad) ? 1.0f : 0.0f) - (padButtons_.held(b.negativePad) ? 1.0f : 0.0f);
    float stick = valueOf(padAxes_, b.stick) * b.stickSign;
    // Values inside the dead zone are cut to 0, but those beyond it are not rescaled, so the
    // output jumps from 0 to the threshold value.
    if (std::fabs(stick) < AxisBinding::StickDeadZone) stick = 0;
    const float scripted = valueOf(scriptedAxes_, b.name);

    // The source with the largest magnitude wins; sources are not added up. Keys 0, d-pad 0, stick
    // 0.5 and scripted -0.7 give -0.7. On a tie the earlier one stays, so keys at 1 beat a stick
    // at -1.
    float target = keys;
    for (float source : {dpad, stick, scripted}) {
        if (std::fabs(source) > std::fabs(target)) target = source;
    }
    return target;
}

void InputState::releaseDevices() {
    keys_.releaseAll();
    padButtons_.releaseAll();
    for (NamedValue& v : padAxes_)
        v.value = 0;
    for (NamedValue& v : scriptedAxes_)
        v.value = 0;
    for (VirtualAxis& a : axes_)
        a.reset();
}

// Needs all of the frame's events applied first, since axisTarget reads the held keys, pad buttons
// and axis values as they are now.
void InputState::updateAxes(float dt) {
    for (std::size_t i = 0; i < axes_.size(); ++i)
        axes_[i].step(axisTarget(i), dt);
}

float InputState::axis(std::string_view name) const {
    const auto& all = AxisBinding::all();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].name == name) return axes_[i].value();
    }
    return 0;
}

float InputState::axisRaw(std::string_view name) const {
    const auto& all = AxisBinding::all();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].name == name) return axes_[i].raw();
    }
    return 0;
}

float InputState::padAxis(std::string_view name) const {
    return valueOf(padAxes_, name);
}

bool InputState::mouseButton(int button) const {
    // The range is tested before the index is used, so any int may be passed.
    return button >= 0 && button < MouseButtons && mouse_[static_cast<std::size_t>(button)].held;
}

bool InputState::mouseButtonDown(int button) const {
    return button >= 0 && button < MouseButtons && mouse_[static_cast<std::size_t>(button)].down;
}

bool InputState::mouseButtonUp(int button) const {
    return button >= 0 && button < MouseButtons && mouse_[static_cast<std::size_t>(button)].up;
}

// The result points into pointers_. It must not be kept past the next newFrame or apply, which may
// erase or add elements and so move them.
const Pointer* InputState::pointer(int id) const {
    for (const Pointer& p : pointers_) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

const std::string* InputState::actionButton(std::string_view name) const {
    for (const auto& [action, button] : actions_) {
        if (action == name) return &button;
    }
    return nullptr;
}

bool InputState::action(std::string_view name) const {
    // Looks up the button mapped to the action, then asks the pad's button set about it. Keyboard
    // keys therefore never trigger an action here.
    const std::string* button = actionButton(name);
    return button && padButtons_.held(*button);
}

bool InputState::actionDown(std::string_view name) const {
    const std::string* button = actionButton(name);
    return button && padButtons_.down(*button);
}

bool InputState::actionUp(std::string_view name) const {
    const std::string* button = actionButton(name);
    return button && padButtons_.up(*button);
}

float InputState::valueOf(const std::vector<NamedValue>& list, std::string_view name) {
    for (const NamedValue& v : list) {
        if (v.name == name) return v.value;
    }
    return 0;
}

// Overwrites an existing entry and appends only a new name, so each name occurs once and valueOf
// finds its latest value.
void InputState::setValue(std::vector<NamedValue>& list, std::string_view name, float value) {
    for (NamedValue& v : list) {
        if (v.name == name) {
            v.value = value;
            return;
        }
    }
    list.push_back({std::string(name), value});
}

}  // namespace sc
