#pragma once
// One run of the game as the options ask: the runtime on the content folder, the input module,
// the replayed and the recorded input, the first scene. Shared by the headless and window loops.
#include <functional>
#include <memory>
#include <optional>

#include "app/LaunchOptions.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputSystem.h"
#include "platform/input/InputTimeline.h"

namespace sc::app {

class GameSession {
  public:
    // Throws LaunchError naming what cannot work. `addModules` adds the front end's modules
    // (display, rendering, UI) after the input module and before the first scene is built.
    explicit GameSession(const LaunchOptions& options, const std::function<void(Runtime&)>& addModules = {});
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    Runtime& runtime() { return *runtime_; }
    InputSystem& input() { return *input_; }
    const LaunchOptions& options() const { return options_; }

    // Hands the input timeline's entries for the frame about to run to the input module.
    void beforeFrame();
    // Takes the timeline's entries that `which` picks away from the input module, in frame
    // order, for the front end to play on its own devices (the window's keys, mouse and pad).
    InputTimeline takeTimelineEntries(const std::function<bool(const TimelineEntry&)>& which);
    // Writes the --record and --dump files; throws LaunchError when one cannot be written.
    void finish();

  private:
    void checkReachableContent(const std::string& firstScene);
    void openProgressStore();
    void startServices();

    LaunchOptions options_;
    std::optional<InputTimeline> timeline_;
    InputRecorder recorder_;  // outlives the runtime, whose input module points at it
    std::unique_ptr<Runtime> runtime_;
    InputSystem* input_ = nullptr;
};

}  // namespace sc::app
