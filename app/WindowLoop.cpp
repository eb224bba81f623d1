/*
 * Drives the game in a window. A frame applies a changed vsync setting, posts the timeline's
 * device entries, polls the window into the input module, lets the session act and then runs the
 * runtime. The swap is left to the callers, so that they can read the picture first. Display
 * settings reach the loop through display_, which is null until addModules has run; until then the
 * default frame rate stands in.
 */
#include "app/WindowLoop.h"

#include <algorithm>
#include <thread>

#include "app/GameSession.h"
#include "app/LaunchError.h"
#include "app/PlatformModules.h"
#include "app/TimelineDevices.h"
#include "app/WindowDisplayBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/display/DisplayService.h"
#include "platform/render/Png.h"
#include "platform/render/Window.h"
#include "platform/render/gl/GLRenderer.h"

namespace sc::app {

namespace {

using Clock = std::chrono::steady_clock;

// After a 2 s stall the game advances by 0.25 s instead of leaping ahead.
constexpr float kLongestFrame = 0.25f;  // s: a stall (a dragged window) counts as this much

WindowSettings settingsFor(const LaunchOptions& options) {
    WindowSettings s;
    s.title = "Steel Convoy";
    // Without a size the defaults of WindowSettings stay.
    if (options.size) {
        s.width = options.size->width;
        s.height = options.size->height;
    }
    s.fullscreen = options.fullscreen;
    s.resizable = true;
    s.vsync = false;  // the Display's vSyncCount decides once the modules are up
    return s;
}

}  // namespace

WindowLoop::WindowLoop(const LaunchOptions& options) : options_(options) {
    std::string whyNot;
    window_ = Window::create(settingsFor(options), whyNot);
    if (!window_) throw LaunchError("cannot open a window with OpenGL 3.3: " + whyNot + "; try --headless");
    log::info("window on " + window_->videoDriver() + ", " + window_->glVersion());
}

// Defined here, where Window and TimelineDevices are whole types that their unique_ptrs can
// delete.
WindowLoop::~WindowLoop() = default;

void WindowLoop::addModules(Runtime& runtime) {
    // Needs the GL context of the window opened in the constructor.
    std::unique_ptr<GLRenderer> renderer = GLRenderer::create();
    if (!renderer) throw LaunchError("the OpenGL renderer cannot start (see the log); try --headless");
    const PixelSize size = window_->drawableSize();
    addPresentationModules(runtime, std::make_unique<WindowDisplayBackend>(*window_), std::move(renderer));
    display_ = runtime.subsystem<DisplayService>();
    // Sets the starting size; later changes arrive as Resized events in pumpEvents.
    display_->setScreenSize(size.width, size.height);
    display_->setNeverSleep(true);
    if (InputSystem* input = runtime.subsystem<InputSystem>())
        input->setCanvasMapping(size.width, size.height);
}

void WindowLoop::pumpEvents(GameSession& session) {
    // translate appends, so last frame's events must go first or they would be pushed again.
    events_.clear();
    const int height = window_->drawableSize().height;
    for (const WindowEvent& e : window_->pollEvents()) {
        // Repeats are ignored, or holding the key would keep flipping the mode. The key press
        // still goes on to the input module.
        if (e.type == WindowEventType::KeyDown && e.name == "f11" && !e.repeat) window_->toggleFullscreen();
        if (e.type == WindowEventType::Resized && display_) display_->setScreenSize(e.width, e.height);
        translator_.translate(e, height, events_);
    }
    for (const InputEvent& e : events_)
        session.input().push(e);
}

void WindowLoop::waitForNextFrame(Clock::time_point frameStart) {
    const int fps = display_ ? display_->targetFrameRate() : DisplayService::kDefaultFrameRate;
    // A target of zero or less means no cap.
    if (fps <= 0) return;
    // Counted from the start of the frame, so its work is part of the wait: at 60 fps a frame that
    // took 10 ms sleeps about 6.7 ms. If the time has already passed, this returns at once.
    std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(1.0 / fps));
}

void WindowLoop::frame(GameSession& session, float seconds) {
    Runtime& runtime = session.runtime();
    if (!timelineTaken_) {
        // Once, before the first frame: the session is complete by now.
        timelineTaken_ = true;
        InputTimeline own = session.takeTimelineEntries(TimelineDevices::plays);
        if (!own.empty()) timelineDevices_ = std::make_unique<TimelineDevices>(std::move(own), *window_);
    }
    // appliedVSync_ starts at -1, so a setting of 0 or more is applied on the first frame and
    // after that only when it changes.
    if (display_ && display_->vSyncCount() != appliedVSync_) {
        appliedVSync_ = display_->vSyncCount();
        display_->setVSyncCount(appliedVSync_);
    }
    // Must come before pumpEvents, whose poll picks up the posted events in this same frame.
    if (timelineDevices_) timelineDevices_->play(runtime.clock().frameCount, session.input().canvasMapping());
    pumpEvents(session);
    session.beforeFrame();
    runtime.frame(seconds);
}

void WindowLoop::step(GameSession& session, float seconds) {
    frame(session, seconds);
    window_->swap();
}

Bitmap WindowLoop::stepAndCapture(GameSession& session, float seconds) {
    frame(session, seconds);
    // Read before the swap, since OpenGL does not define the back buffer's contents after it.
    Bitmap picture = window_->readPixels();
    window_->swap();
    return picture;
}

std::uint64_t WindowLoop::run(GameSession& session, std::optional<std::uint64_t> limit) {
    Runtime& runtime = session.runtime();
    const bool screenshot = !options_.screenshotFile.empty();
    if (screenshot && !limit) limit = kScreenshotFrames;
    std::uint64_t count = 0;
    Clock::time_point last = Clock::now();
    while (!runtime.quitRequested() && (!limit || count < *limit)) {
        const Clock::time_point start = Clock::now();
        // At least 1, because the fixed step below divides by it.
        const int fps =
            display_ ? std::max(display_->targetFrameRate(), 1) : DisplayService::kDefaultFrameRate;
        float dt = std::chrono::duration<float>(start - last).count();
        // The first frame has no earlier one to measure from, so it too gets a fixed step, 1/60 s
        // at 60 fps.
        if (screenshot || count == 0) dt = 1.0f / static_cast<float>(fps);
        last = start;
        frame(session, std::min(dt, kLongestFrame));
        ++count;
        // The last frame: the frame limit, or the game ending the run itself.
        if (screenshot && (count == *limit || runtime.quitRequested())) {
            // The frame is drawn but not yet swapped, so its pixels can still be read.
            if (!writePng(window_->readPixels(), options_.screenshotFile))
                throw LaunchError(options_.screenshotFile + ": the screenshot cannot be written");
            log::info("screenshot: " + options_.screenshotFile);
        }
        window_->swap();
        if (runtime.activeSceneName() != shownScene_) {
            shownScene_ = runtime.activeSceneName();
            log::info("shown: " + shownScene_);
        }
        // Screenshot runs do not depend on real time, so they go as fast as they can.
        if (!screenshot) waitForNextFrame(start);
    }
    // Undoes the setting made in addModules, letting the screen sleep again.
    if (display_) display_->setNeverSleep(false);
    return count;
}

}  // namespace sc::app
