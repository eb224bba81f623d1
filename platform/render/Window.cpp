/*
 * Opens an SDL window with an OpenGL core context and turns SDL's event queue into the program's
 * own events. Creation goes step by step into an Impl that records what has started, so giving up
 * halfway releases just that much. Positions and sizes in events are in drawable pixels with the
 * origin at the bottom left, unlike SDL's window coordinates. A poll refills one shared event
 * list, and drawing, reading pixels and swapping rely on the context that create made current.
 */
#include "platform/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>

#include "platform/core/Log.h"
#include "platform/render/Png.h"

namespace sc {

namespace {

constexpr int kMinimumWidth = 800;  // screen coordinates
constexpr int kMinimumHeight = 600;

std::string lower(const char* s) {
    // Null gives an empty string, which the key handling below takes as "no name".
    std::string out = s ? s : "";
    // The cast to unsigned char matters for non-ASCII key names: std::tolower is undefined for
    // negative values other than EOF.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

const char* mouseButtonName(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return "left";
        case SDL_BUTTON_RIGHT:
            return "right";
        case SDL_BUTTON_MIDDLE:
            return "middle";
        case SDL_BUTTON_X1:
            return "x1";
        case SDL_BUTTON_X2:
            return "x2";
        default:
            return "";
    }
}

// Left, right, middle are 0, 1, 2 here, whereas SDL numbers the middle button before the right
// one. Further buttons keep SDL's number less one, so button 6 becomes 5.
int mouseButtonIndex(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        case SDL_BUTTON_X1:
            return 3;
        case SDL_BUTTON_X2:
            return 4;
        default:
            return static_cast<int>(button) - 1;
    }
}

float axisValue(Sint16 v) {
    // The range of Sint16 is lopsided: -32768 / 32767 lies just below -1, so the result is
    // clamped.
    return std::clamp(static_cast<float>(v) / 32767.0f, -1.0f, 1.0f);
}

// The attributes apply to the next context created, so they have to be set before the call. On
// failure out is null and the caller may try another version.
bool tryContext(SDL_Window* window, int major, int minor, SDL_GLContext& out) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
    out = SDL_GL_CreateContext(window);
    return out != nullptr;
}

// The program's icon from the icon theme beside it (<prefix>/bin/../share/icons), else the source
// tree's, where a build-tree run finds it. Without one the window keeps the desktop's default.
void setIcon(SDL_Window* window) {
    std::vector<std::string> files;
    if (char* base = SDL_GetBasePath()) {
        // SDL's base path ends with a separator, so the relative part is simply appended; the
        // string is SDL's to free.
        files.push_back(std::string(base) + "../share/icons/hicolor/64x64/apps/steelconvoy.png");
        SDL_free(base);
    }
    files.push_back(SC_SOURCE_ICON);
    Bitmap icon;
    std::string error;
    for (const std::string& file : files) {
        if (readPng(file, icon, error)) break;
    }
    if (icon.empty()) return;
    // The surface borrows the pixels of icon, so icon must live until the surface is freed. SDL
    // copies the picture when the icon is set, which is why both may go at the end of this
    // function.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), icon.width, icon.height, 32,
                                                              icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

}  // namespace

// Owns the SDL objects and does the event translation. Members are filled in as create proceeds,
// so the destructor has to cope with a window or context that was not made.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool videoStarted = false;
    bool controllersStarted = false;
    // Keyed by instance id, the number that button, axis and removal events carry.
    std::map<SDL_JoystickID, SDL_GameController*> controllers;
    // Handed out by reference from pollEvents and cleared at its next call.
    std::vector<WindowEvent> events;

    // Release runs in the reverse order of dependence: controllers before their subsystem, the
    // context before its window, the window before video. The two flags keep a subsystem that did
    // not start from being quit.
    ~Impl() {
        for (auto& [id, controller] : controllers)
            SDL_GameControllerClose(controller);
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (controllersStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Window coordinates to drawable pixels, origin bottom-left.
    Vec2 toPixels(float x, float y) const {
        // On a high-DPI display the two sizes differ: with an 800x600 window and 1600x1200 pixels,
        // (100, 50) becomes (200, 1200 - 100 = 1100). The lower limit of 1 avoids dividing by
        // zero.
        int ww = 1, wh = 1, dw = 1, dh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        const float sx = static_cast<float>(dw) / static_cast<float>(std::max(ww, 1));
        const float sy = static_cast<float>(dh) / static_cast<float>(std::max(wh, 1));
        return {x * sx, static_cast<float>(dh) - y * sy};
    }

    Vec2 scaleDelta(float dx, float dy) const {
        // The difference of two converted points cancels the bottom-left offset but keeps scale
        // and flip: at scale 2, a move of 10 down gives y = -20.
        const Vec2 origin = toPixels(0, 0);
        const Vec2 moved = toPixels(dx, dy);
        return moved - origin;
    }

    // Leaving the switch with break queues the event; a return drops it, as for event types not
    // handled here.
    void translate(const SDL_Event& e) {
        WindowEvent ev;
        switch (e.type) {
            case SDL_QUIT:
                ev.type = WindowEventType::Quit;
                break;
            case SDL_WINDOWEVENT:
                // SIZE_CHANGED also comes for size changes made by the program, such as a
                // fullscreen switch, where SDL's RESIZED may not. The size reported is the
                // drawable's, in pixels.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    ev.type = WindowEventType::Resized;
                    SDL_GL_GetDrawableSize(window, &ev.width, &ev.height);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                           e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    // Minimizing is reported as lost focus too, so a receiver may get this event
                    // twice in a row.
                    ev.type = WindowEventType::FocusLost;
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    ev.type = WindowEventType::FocusGained;
                } else {
                    return;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                ev.type = e.type == SDL_KEYDOWN ? WindowEventType::KeyDown : WindowEventType::KeyUp;
                // The name follows the keyboard layout, since it is taken from the key symbol and
                // not from the physical position. Keys that SDL has no name for are dropped below.
                ev.name = lower(SDL_GetKeyName(e.key.keysym.sym));
                ev.repeat = e.key.repeat != 0;
                if (ev.name.empty()) return;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                ev.type =
                    e.type == SDL_MOUSEBUTTONDOWN ? WindowEventType::MouseDown : WindowEventType::MouseUp;
                ev.button = mouseButtonIndex(e.button.button);
                ev.name = mouseButtonName(e.button.button);
                ev.position = toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                // SDL can make mouse events out of touches. The flag lets a receiver that handles
                // finger events skip the duplicate.
                ev.fromTouch = e.button.which == SDL_TOUCH_MOUSEID;
                break;
            case SDL_MOUSEMOTION:
                ev.type = WindowEventType::MouseMove;
                ev.position = toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                ev.delta = scaleDelta(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel));
                ev.fromTouch = e.motion.which == SDL_TOUCH_MOUSEID;
                break;
            case SDL_MOUSEWHEEL:
                ev.type = WindowEventType::MouseWheel;
                ev.delta = {e.wheel.preciseX, e.wheel.preciseY};
                // Some systems report the wheel reversed ("natural" scrolling); negating it gives
                // both settings the same sign.
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) ev.delta = -ev.delta;
                ev.fromTouch = e.wheel.which == SDL_TOUCH_MOUSEID;
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                ev.type = e.type == SDL_FINGERDOWN ? WindowEventType::FingerDown
                          : e.type == SDL_FINGERUP ? WindowEventType::FingerUp
                                                   : WindowEventType::FingerMove;
                int dw = 1, dh = 1;
                SDL_GL_GetDrawableSize(window, &dw, &dh);
                const float w = static_cast<float>(dw), h = static_cast<float>(dh);
                ev.id = static_cast<std::int64_t>(e.tfinger.fingerId);
                // SDL gives touches as 0..1 of the window with y downwards. On 1200 px of height,
                // y = 0.25 lands at 900 from the bottom.
                ev.position = {e.tfinger.x * w, (1.0f - e.tfinger.y) * h};
                ev.delta = {e.tfinger.dx * w, -e.tfinger.dy * h};
                ev.value = e.tfinger.pressure;
                break;
            }
            case SDL_CONTROLLERDEVICEADDED: {
                // In this event which is a device index, unlike the instance id the other
                // controller events carry, so the id is fetched from the opened controller.
                SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
                if (!c) return;
                const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
                // A controller that is already open gets no second event. SDL counts opens, so the
                // extra one is closed again and the stored pointer remains valid.
                if (controllers.count(id)) {
                    SDL_GameControllerClose(c);
                    return;
                }
                controllers[id] = c;
                ev.type = WindowEventType::ControllerAdded;
                ev.id = id;
                const char* name = SDL_GameControllerName(c);
                ev.name = name ? name : "";
                log::info("Controller connected: " + ev.name);
                break;
            }
            case SDL_CONTROLLERDEVICEREMOVED: {
                auto it = controllers.find(e.cdevice.which);
                // A removal for a device that was not opened here, such as one whose opening
                // failed, yields no event.
                if (it == controllers.end()) return;
                SDL_GameControllerClose(it->second);
                controllers.erase(it);
                ev.type = WindowEventType::ControllerRemoved;
                ev.id = e.cdevice.which;
                break;
            }
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                ev.type = e.type == SDL_CONTROLLERBUTTONDOWN ? WindowEventType::ControllerButtonDown
                                                             : WindowEventType::ControllerButtonUp;
                ev.id = e.cbutton.which;
                const char* name = SDL_GameControllerGetStringForButton(
                    static_cast<SDL_GameControllerButton>(e.cbutton.button));
                ev.name = name ? name : "";
                break;
            }
            case SDL_CONTROLLERAXISMOTION: {
                ev.type = WindowEventType::ControllerAxis;
                ev.id = e.caxis.which;
                const char* name =
                    SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis));
                ev.name = name ? name : "";
                ev.value = axisValue(e.caxis.value);
                break;
            }
            default:
                return;
        }
        events.push_back(std::move(ev));
    }
};

Window::Window() : impl_(std::make_unique<Impl>()) {}
// Defined here because destroying the unique_ptr needs the full Impl type.
Window::~Window() = default;

std::unique_ptr<Window> Window::create(const WindowSettings& settings) {
    // Same as the overload below, but logs the reason instead of passing it on.
    std::string whyNot;
    std::unique_ptr<Window> w = create(settings, whyNot);
    if (!w) log::error("No window: " + whyNot);
    return w;
}

std::unique_ptr<Window> Window::create(const WindowSettings& settings, std::string& whyNot) {
    // On an early return w is destroyed, and its Impl undoes the steps that have succeeded so far.
    std::unique_ptr<Window> w(new Window());
    Impl& s = *w->impl_;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        whyNot = std::string("SDL video does not start (") + SDL_GetError() + ")";
        return nullptr;
    }
    s.videoStarted = true;
    // Controllers are optional: a failure is noted and the window opens without them.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
        s.controllersStarted = true;
    else
        log::info(std::string("Game controllers are off: ") + SDL_GetError());

    // The pixel format is chosen along with the window, so these requests must come before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    // The desktop kind of fullscreen keeps the current display mode, so the drawable may differ
    // from the size asked for.
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    s.window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(settings.width, 1), std::max(settings.height, 1), flags);
    if (!s.window) {
        whyNot = SDL_GetError();
        return nullptr;
    }
    // A player can't drag the window smaller than the UI reads at; a smaller size asked for on
    // purpose (tests, --size) stays the floor instead.
    if (settings.resizable)
        SDL_SetWindowMinimumSize(s.window, std::min(kMinimumWidth, std::max(settings.width, 1)),
                                 std::min(kMinimumHeight, std::max(settings.height, 1)));
    setIcon(s.window);
    // 3.3 core first; Mesa hands out its newest core version for it. Then what else may work.
    if (!tryContext(s.window, 3, 3, s.context) && !tryContext(s.window, 4, 1, s.context) &&
        !tryContext(s.window, 3, 2, s.context)) {
        whyNot = std::string("no OpenGL core context (") + SDL_GetError() + ")";
        return nullptr;
    }
    // The GL calls that follow, from the version check to setVsync and glVersion, act on the
    // current context.
    SDL_GL_MakeCurrent(s.window, s.context);
    // epoxy gives major * 10 + minor, so 33 is 3.3. A 3.2 context from the last attempt passes
    // only if the driver made it newer than asked.
    if (epoxy_gl_version() < 33) {
        whyNot = "the driver gives only " + w->glVersion();
        return nullptr;
    }
    w->setVsync(settings.vsync);
    log::info("Window " + std::to_string(settings.width) + "x" + std::to_string(settings.height) + " on " +
              w->videoDriver() + ", " + w->glVersion());
    return w;
}

void Window::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        log::error(std::string("Fullscreen switch failed: ") + SDL_GetError());
}

bool Window::fullscreen() const {
    // SDL's desktop flag contains the bit of plain fullscreen, so the test holds for either kind.
    return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool Window::setVsync(bool on) {
    // The interval belongs to the current context. A driver may refuse it, which is logged and
    // reported as false but does no harm to the window.
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) == 0) return true;
    log::info(std::string("Vsync stays as the driver set it: ") + SDL_GetError());
    return false;
}

void Window::setNeverSleep(bool on) {
    if (on)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void Window::swap() {
    SDL_GL_SwapWindow(impl_->window);
}

PixelSize Window::drawableSize() const {
    PixelSize size;
    SDL_GL_GetDrawableSize(impl_->window, &size.width, &size.height);
    return size;
}

// Has to run after drawing and before swap, because the back buffer's contents are undefined once
// swapped. The context must be current.
Bitmap Window::readPixels() const {
    const PixelSize size = drawableSize();
    Bitmap img(size.width, size.height);
    if (img.empty()) return img;
    std::vector<std::uint8_t> raw(img.pixels.size());
    // Rows are packed without padding, so raw has exactly the size of the bitmap's pixels.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    const std::size_t rowBytes = static_cast<std::size_t>(size.width) * 4;
    // OpenGL returns the bottom row first and the bitmap holds the top one first: at height 600,
    // row 0 is taken from raw row 599.
    for (int y = 0; y < size.height; ++y)
        std::memcpy(img.pixels.data() + static_cast<std::size_t>(y) * rowBytes,
                    raw.data() + static_cast<std::size_t>(size.height - 1 - y) * rowBytes, rowBytes);
    // Alpha in the frame is whatever blending left there; setting every fourth byte to 255 makes
    // the picture opaque.
    for (std::size_t i = 3; i < img.pixels.size(); i += 4)
        img.pixels[i] = 255;
    return img;
}

const std::vector<WindowEvent>& Window::pollEvents() {
    // The previous call's events go here, so the reference a caller got earlier now shows the new
    // list; copy what must last longer.
    impl_->events.clear();
    SDL_Event e;
    // Empties SDL's queue in one go, and several SDL events may add fewer entries, since translate
    // drops some.
    while (SDL_PollEvent(&e))
        impl_->translate(e);
    return impl_->events;
}

std::uint32_t Window::id() const {
    return SDL_GetWindowID(impl_->window);
}

std::string Window::videoDriver() const {
    // SDL returns null while no video driver is running.
    const char* d = SDL_GetCurrentVideoDriver();
    return d ? d : "none";
}

std::string Window::glVersion() const {
    // glGetString gives null on an error, shown as a question mark. create also uses this text to
    // explain why a context was turned down.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string("OpenGL ") + (version ? version : "?") + " (" + (renderer ? renderer : "?") + ")";
}

}  // namespace sc
