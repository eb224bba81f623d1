#pragma once
// The input module: queues plain events from the window or the input timeline, applies them at
// the start of each frame (so a whole frame sees the same input) and publishes the result
// through the Input facade. Also carries the UI button commands of the timeline to the UI module.
#include <vector>

#include "platform/core/Subsystem.h"
#include "platform/input/CanvasMapping.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputState.h"
#include "platform/input/UiCommand.h"

namespace sc {

class InputRecorder;
class ProjectSettings;

class InputSystem : public Subsystem {
  public:
    // Default gamepad actions.
    InputSystem();
    // Gamepad actions from "input.gamepad"; each one named there replaces its default. A value
    // that is no gamepad button is logged and left out.
    explicit InputSystem(const ProjectSettings& project);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // Applied at the start of the next frame, in the order pushed.
    void push(const InputEvent& event);
    void pushUi(UiCommand command);
    // The UI commands of this frame; commands nobody takes are dropped when the next frame starts.
    std::vector<UiCommand> takeUiCommands();

    // Window size in pixels; Resize events set it too. 1920 × 1080 until told otherwise.
    void setCanvasMapping(int windowWidth, int windowHeight);
    const CanvasMapping& canvasMapping() const { return canvas_; }

    const InputState& state() const { return state_; }
    // Every event and command applied from now on is also handed to `recorder` (nullptr: none).
    void setRecorder(InputRecorder* recorder) { recorder_ = recorder; }

    void beginFrame(Runtime& runtime) override;

  private:
    InputState state_;
    CanvasMapping canvas_;
    std::vector<InputEvent> queue_;
    std::vector<UiCommand> uiQueue_;
    std::vector<UiCommand> uiReady_;
    InputRecorder* recorder_ = nullptr;
};

}  // namespace sc
