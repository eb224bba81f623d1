#pragma once
// The window front end: the "Steel Convoy" window (1280 × 720, resizable, or --size /
// --fullscreen), its events fed to the input module, the display, GL render and UI modules on
// it, and the loop: frames capped at the Display's target frame rate, vsync as set, the screen
// kept awake while running, F11 toggling full screen. With --screenshot it saves the last frame
// of the run (the 10th unless --frames says otherwise) as a PNG; those runs step game time by
// exactly one frame of the target rate, so the picture is the same every time. With --input the
// timeline's keys, mouse and pad are played on the window's own devices (TimelineDevices).
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/LaunchOptions.h"
#include "app/WindowEventTranslator.h"
#include "platform/input/InputEvent.h"
#include "platform/render/Bitmap.h"

namespace sc {
class Runtime;
class Window;
class DisplayService;
}  // namespace sc

namespace sc::app {

class GameSession;
class TimelineDevices;

class WindowLoop {
  public:
    static constexpr std::uint64_t kScreenshotFrames = 10;

    // Opens the window; throws LaunchError when there is no video or no GL context.
    explicit WindowLoop(const LaunchOptions& options);
    ~WindowLoop();
    WindowLoop(const WindowLoop&) = delete;
    WindowLoop& operator=(const WindowLoop&) = delete;

    // Adds the display, render and UI modules on this window; the runtime must not outlive
    // this loop (its renderer draws into the window's GL context).
    void addModules(Runtime& runtime);
    // Runs frames until the limit, a quit or the window closing; returns how many ran.
    // Throws LaunchError when the screenshot cannot be written.
    std::uint64_t run(GameSession& session, std::optional<std::uint64_t> limit);
    // One frame as `run` makes it, lasting `seconds` of game time and without waiting: the
    // timeline's device entries posted, the window's events to the input module, the session's
    // timeline, the frame, the picture shown. Tests step the real front end with it.
    void step(GameSession& session, float seconds);
    // As `step`, returning the picture of the frame as it is shown (rows top to bottom).
    Bitmap stepAndCapture(GameSession& session, float seconds);

    Window& window() { return *window_; }

  private:
    // `step` up to the picture being shown (a screenshot reads it first).
    void frame(GameSession& session, float seconds);
    void pumpEvents(GameSession& session);
    void waitForNextFrame(std::chrono::steady_clock::time_point frameStart);

    LaunchOptions options_;
    std::unique_ptr<Window> window_;
    DisplayService* display_ = nullptr;
    WindowEventTranslator translator_;
    std::vector<InputEvent> events_;
    std::unique_ptr<TimelineDevices> timelineDevices_;
    bool timelineTaken_ = false;  // the session's device entries moved to timelineDevices_
    // The scene of the last frame put on the screen: each new one is logged once it shows (what
    // the start-up benchmark waits for; the next frame already reads its input).
    std::string shownScene_;
    int appliedVSync_ = -1;
};

}  // namespace sc::app
