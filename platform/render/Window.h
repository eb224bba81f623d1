#pragma once
// The game's one desktop window (SDL2) with its OpenGL 3.3 core context. Without a display SDL
// falls back to its offscreen driver, which still renders (Mesa llvmpipe).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Bitmap.h"
#include "platform/render/WindowEvent.h"

namespace sc {

struct WindowSettings {
    std::string title = "Steel Convoy";
    int width = 1280;  // window size in screen coordinates
    int height = 720;
    bool resizable = true;
    bool fullscreen = false;  // borderless, at the desktop's resolution
    bool vsync = true;
};

struct PixelSize {
    int width = 0;
    int height = 0;
};

class Window {
  public:
    // Null, with the reason in the log, when there is no video or no usable GL context.
    static std::unique_ptr<Window> create(const WindowSettings& settings);
    // The same, handing the reason to the caller instead of the log.
    static std::unique_ptr<Window> create(const WindowSettings& settings, std::string& whyNot);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!fullscreen()); }
    bool fullscreen() const;
    // False when the driver cannot change it.
    bool setVsync(bool on);
    // Keeps the screen from blanking or sleeping while the game runs.
    void setNeverSleep(bool on);

    void swap();
    PixelSize drawableSize() const;
    // The frame drawn so far (call before swap), rows top to bottom, alpha 255.
    Bitmap readPixels() const;
    // Every event since the last call; the list is reused by the next call.
    const std::vector<WindowEvent>& pollEvents();

    // SDL's number for this window: events posted for it (tests, replays) carry it.
    std::uint32_t id() const;
    std::string videoDriver() const;  // "x11", "wayland", "offscreen", ...
    std::string glVersion() const;    // the GL version and renderer strings

  private:
    Window();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sc
