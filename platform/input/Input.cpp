/*
 * Answers input questions from anywhere by reading one shared InputState pointer, which bind()
 * sets and unbind() or reset() clears. The state is not owned, so it must be unbound before it is
 * destroyed. Queries only read; with nothing bound they fall back to neutral values.
 */
#include "platform/input/Input.h"

#include "platform/input/AxisBinding.h"
#include "platform/input/InputState.h"

namespace sc {

const InputState* Input::state_ = nullptr;

namespace {
// pointers() returns a reference, so its empty answer needs a list that outlives the call.
const std::vector<Pointer> noPointers;
}  // namespace

float Input::GetAxis(std::string_view name) {
    return state_ ? state_->axis(name) : 0;
}
float Input::GetAxisRaw(std::string_view name) {
    return state_ ? state_->axisRaw(name) : 0;
}

bool Input::GetAxisButtonDown(std::string_view name) {
    // A null b stands for both no bound state and an unknown axis name, so state_ needs no further
    // check below.
    const AxisBinding* b = state_ ? AxisBinding::find(name) : nullptr;
    if (!b) return false;
    // The braces copy both arrays, but their string views still point at the names in the binding
    // table.
    for (const auto& keys : {b->positiveKeys, b->negativeKeys}) {
        for (std::string_view key : keys) {
            if (!key.empty() && state_->keys().down(key)) return true;
        }
    }
    // The stick is not asked, so pushing it alone never counts as a press here.
    return state_->padButtons().down(b->positivePad) || state_->padButtons().down(b->negativePad);
}

InputDevice Input::lastDevice() {
    return state_ ? state_->lastDevice() : InputDevice::Pointer;
}
bool Input::windowFocused() {
    // With no state bound the window counts as focused, unlike the other yes/no queries, which
    // answer false.
    return !state_ || state_->windowFocused();
}
bool Input::focusLostThisFrame() {
    return state_ && state_->focusLost();
}
bool Input::focusGainedThisFrame() {
    return state_ && state_->focusGained();
}

bool Input::GetKey(std::string_view name) {
    return state_ && state_->keys().held(name);
}
bool Input::GetKeyDown(std::string_view name) {
    return state_ && state_->keys().down(name);
}
bool Input::GetKeyUp(std::string_view name) {
    return state_ && state_->keys().up(name);
}

bool Input::GetMouseButton(int button) {
    return state_ && state_->mouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    return state_ && state_->mouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    return state_ && state_->mouseButtonUp(button);
}
Vec2 Input::mousePosition() {
    return state_ ? state_->mousePosition() : Vec2(0);
}
Vec2 Input::mouseCanvasPosition() {
    return state_ ? state_->mouseCanvasPosition() : Vec2(0);
}

const std::vector<Pointer>& Input::pointers() {
    return state_ ? state_->pointers() : noPointers;
}

bool Input::GetPadButton(std::string_view name) {
    return state_ && state_->padButtons().held(name);
}
bool Input::GetPadButtonDown(std::string_view name) {
    return state_ && state_->padButtons().down(name);
}
bool Input::GetPadButtonUp(std::string_view name) {
    return state_ && state_->padButtons().up(name);
}
float Input::GetPadAxis(std::string_view name) {
    return state_ ? state_->padAxis(name) : 0;
}

bool Input::GetAction(std::string_view name) {
    return state_ && state_->action(name);
}
bool Input::GetActionDown(std::string_view name) {
    return state_ && state_->actionDown(name);
}
bool Input::GetActionUp(std::string_view name) {
    return state_ && state_->actionUp(name);
}

void Input::bind(const InputState* state) {
    state_ = state;
}
void Input::unbind(const InputState* state) {
    // If a second state was bound before the first one is unbound, the second stays in place.
    if (state_ == state) state_ = nullptr;
}
void Input::reset() {
    state_ = nullptr;
}

}  // namespace sc
