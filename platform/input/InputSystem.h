#pragma once
// The input module: queues plain events from the window or the input timeline, applies them at
// the start of each frame (so a whole frame sees the same input) and publishes the result
// through the Input facade. Also carries the UI button commands of the timeline to the UI module.
//
// A modal screen over the game (an ad) may capture the keys and the pad: the game and the UI
// then read them as released and at 0 while the capturer reads raw() (docs/input.md).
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

    // What the game and the UI read (the Input facade): the devices, less what a capture holds back.
    const InputState& state() const { return game_; }
    // What the devices say, captured or not: for the capturer.
    const InputState& raw() const { return raw_; }

    // Takes the keys, pad buttons and pad axes (and the timeline's scripted axes) away from the
    // game for `owner`, from the start of the next frame: held ones read as going up then, and
    // presses stop reaching the game. Pointers still reach the UI, where the owner's screen lies
    // on top. False, changing nothing, while another owner has them.
    bool capture(const void* owner);
    // Gives them back. Keys and pad buttons still held stay released for the game until let go
    // and pressed again, and a stick until it is back inside its dead zone, so the key that
    // closed the owner's screen never reads as a fresh press; scripted axes get their values back.
    void release(const void* owner);
    bool captured() const { return owner_ != nullptr; }
    // Every event and command applied from now on is also handed to `recorder` (nullptr: none).
    void setRecorder(InputRecorder* recorder) { recorder_ = recorder; }

    void beginFrame(Runtime& runtime) override;

  private:
    // Applies `e` to the game's view; `wasHeld` (its key or pad button) and `rawAxisBefore` (its
    // pad axis) are what the raw state said before it.
    void applyToGame(const InputEvent& e, bool wasHeld, float rawAxisBefore);

    InputState raw_;
    InputState game_;
    const void* owner_ = nullptr;
    bool gameReleased_ = false;  // the capture has taken effect on the game's view
    CanvasMapping canvas_;
    std::vector<InputEvent> queue_;
    std::vector<UiCommand> uiQueue_;
    std::vector<UiCommand> uiReady_;
    InputRecorder* recorder_ = nullptr;
};

}  // namespace sc
