/*
 * Collects events and UI commands between frames and applies them all in beginFrame. Two states
 * are kept side by side: raw_ takes every device event, while game_, the one bound to the Input
 * facade, gets them through applyToGame, which holds some back during and after a capture.
 * Capturing only marks an owner; the game's keys and axes are let go at the start of the next
 * frame.
 */
#include "platform/input/InputSystem.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/ProjectSettings.h"
#include "platform/core/Runtime.h"
#include "platform/input/AxisBinding.h"
#include "platform/input/Input.h"
#include "platform/input/InputNames.h"
#include "platform/input/InputRecorder.h"

namespace sc {

InputSystem::InputSystem() {
    Input::bind(&game_);
}

// The default constructor runs first and binds game_. Should reading the settings throw after
// that, the destructor still runs and unbinds it.
InputSystem::InputSystem(const ProjectSettings& project) : InputSystem() {
    InputState::ActionMap actions = InputState::defaultActions();
    for (const auto& [action, button] : project.getStringMap("input.gamepad")) {
        if (!InputNames::isPadButton(button)) {
            log::error("project.json: settings \"input.gamepad\": \"" + action + "\" names \"" + button +
                       "\", which is no gamepad button");
            continue;
        }
        bool replaced = false;
        for (auto& [name, current] : actions) {
            if (name == action) {
                current = button;
                replaced = true;
            }
        }
        // An action name without a default is added, so a project can define actions of its own.
        if (!replaced) actions.emplace_back(action, button);
    }
    raw_.setActions(actions);
    game_.setActions(std::move(actions));
}

InputSystem::~InputSystem() {
    Input::unbind(&game_);
}

void InputSystem::push(const InputEvent& event) {
    queue_.push_back(event);
}

void InputSystem::pushUi(UiCommand command) {
    uiQueue_.push_back(std::move(command));
}

std::vector<UiCommand> InputSystem::takeUiCommands() {
    std::vector<UiCommand> out;
    // The swap empties uiReady_, so a second call in the same frame returns nothing.
    out.swap(uiReady_);
    return out;
}

void InputSystem::setCanvasMapping(int windowWidth, int windowHeight) {
    canvas_ = CanvasMapping(windowWidth, windowHeight);
}

bool InputSystem::capture(const void* owner) {
    if (owner_ && owner_ != owner) return false;
    // Only a new owner needs the game's input let go. A repeated call by the current owner must
    // not trigger that again.
    if (owner_ != owner) gameReleased_ = false;
    owner_ = owner;
    return true;
}

void InputSystem::release(const void* owner) {
    if (!owner || owner_ != owner) return;
    owner_ = nullptr;
    // The game's scripted axes were zeroed only if a frame began during the capture. Otherwise
    // they are still right and need no copy.
    if (gameReleased_) game_.copyScriptedAxes(raw_);
    gameReleased_ = false;
}

void InputSystem::applyToGame(const InputEvent& e, bool wasHeld, float rawAxisBefore) {
    using Type = InputEvent::Type;
    const bool press = e.type == Type::KeyDown || e.type == Type::PadButtonDown;
    const bool axis = e.type == Type::PadAxis || e.type == Type::AxisValue;
    // Key and button releases still pass, so nothing can stay held in the game's view because of a
    // capture.
    if (owner_ && (press || axis)) return;
    // A press of a button held since before the capture ended (or a repeat) is no fresh press.
    if (press && wasHeld) return;
    // A stick pushed during the capture counts for the game once it has been let back.
    if (e.type == Type::PadAxis && game_.padAxis(e.key) == 0 &&
        std::fabs(rawAxisBefore) >= AxisBinding::StickDeadZone)
        return;
    game_.apply(e, canvas_);
}

void InputSystem::beginFrame(Runtime& runtime) {
    // The frame that is starting; the first frame is 0, as in the input timeline.
    const std::uint64_t frame = runtime.clock().frameCount - 1;
    raw_.newFrame();
    game_.newFrame();
    uiReady_.clear();
    // Runs after newFrame, which would wipe the release edges, and before the events. The flag
    // limits it to once per capture.
    if (owner_ && !gameReleased_) {
        game_.releaseDevices();
        gameReleased_ = true;
    }
    for (const InputEvent& e : queue_) {
        if (recorder_) recorder_->record(frame, e, canvas_);
        if (e.type == InputEvent::Type::Quit) {
            runtime.requestQuit();
        } else if (e.type == InputEvent::Type::Resize) {
            // Takes effect in queue order: events before the Resize use the old mapping, those
            // after it the new one.
            setCanvasMapping(static_cast<int>(e.x), static_cast<int>(e.y));
        } else {
            // Both values must be read before raw_.apply, which would already mark the key as held
            // and overwrite the axis.
            const bool wasHeld = e.type == InputEvent::Type::KeyDown         ? raw_.keys().held(e.key)
                                 : e.type == InputEvent::Type::PadButtonDown ? raw_.padButtons().held(e.key)
                                                                             : false;
            const float axisBefore = raw_.padAxis(e.key);
            raw_.apply(e, canvas_);
            applyToGame(e, wasHeld, axisBefore);
            // Copied even when applyToGame dropped the event, so the game knows which device is in
            // use during a capture too.
            game_.setLastDevice(raw_.lastDevice());
        }
    }
    queue_.clear();
    for (UiCommand& c : uiQueue_) {
        if (recorder_) recorder_->record(frame, c);
        uiReady_.push_back(std::move(c));
    }
    uiQueue_.clear();
    raw_.updateAxes(runtime.clock().unscaledDeltaTime);
    game_.updateAxes(runtime.clock().unscaledDeltaTime);
}

}  // namespace sc
