#include "platform/input/InputSystem.h"

#include "platform/core/Log.h"
#include "platform/core/ProjectSettings.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/input/InputNames.h"
#include "platform/input/InputRecorder.h"

namespace sc {

InputSystem::InputSystem() {
    Input::bind(&state_);
}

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
        if (!replaced) actions.emplace_back(action, button);
    }
    state_.setActions(std::move(actions));
}

InputSystem::~InputSystem() {
    Input::unbind(&state_);
}

void InputSystem::push(const InputEvent& event) {
    queue_.push_back(event);
}

void InputSystem::pushUi(UiCommand command) {
    uiQueue_.push_back(std::move(command));
}

std::vector<UiCommand> InputSystem::takeUiCommands() {
    std::vector<UiCommand> out;
    out.swap(uiReady_);
    return out;
}

void InputSystem::setCanvasMapping(int windowWidth, int windowHeight) {
    canvas_ = CanvasMapping(windowWidth, windowHeight);
}

void InputSystem::beginFrame(Runtime& runtime) {
    // The frame that is starting; the first frame is 0, as in the input timeline.
    const std::uint64_t frame = runtime.clock().frameCount - 1;
    state_.newFrame();
    uiReady_.clear();
    for (const InputEvent& e : queue_) {
        if (recorder_) recorder_->record(frame, e, canvas_);
        if (e.type == InputEvent::Type::Quit)
            runtime.requestQuit();
        else if (e.type == InputEvent::Type::Resize)
            setCanvasMapping(static_cast<int>(e.x), static_cast<int>(e.y));
        else
            state_.apply(e, canvas_);
    }
    queue_.clear();
    for (UiCommand& c : uiQueue_) {
        if (recorder_) recorder_->record(frame, c);
        uiReady_.push_back(std::move(c));
    }
    uiQueue_.clear();
    state_.updateAxes(runtime.clock().unscaledDeltaTime);
}

}  // namespace sc
