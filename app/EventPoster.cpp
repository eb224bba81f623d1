/*
 * Builds SDL key and mouse events for one window and pushes them onto SDL's queue. Key names
 * become a keycode and its scancode; mouse positions are first converted from drawable pixels to
 * the window coordinates SDL events use. Moves and clicks both update last_, so the next motion is
 * relative to the latest of either.
 */
#include "app/EventPoster.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/render/Window.h"

namespace sc::app {

namespace {

SDL_Keycode keycodeOf(std::string_view name) {
    if (name.empty()) return SDLK_UNKNOWN;
    const SDL_Keycode code = SDL_GetKeyFromName(std::string(name).c_str());
    if (code == SDLK_UNKNOWN) return code;
    // Only a key the window names back the same way is that key.
    std::string back = SDL_GetKeyName(code);
    std::transform(back.begin(), back.end(), back.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // SDL answers "Left Shift" where callers write "left shift", hence the lowering above; a name
    // with capitals is refused.
    return back == name ? code : SDLK_UNKNOWN;
}

Uint8 sdlButton(int button) {
    switch (button) {
        case 0:
            return SDL_BUTTON_LEFT;
        case 1:
            return SDL_BUTTON_RIGHT;
        case 2:
            return SDL_BUTTON_MIDDLE;
        case 3:
            return SDL_BUTTON_X1;
        // Button 4 and numbers outside 0..4 end up here.
        default:
            return SDL_BUTTON_X2;
    }
}

}  // namespace

bool EventPoster::knowsKey(std::string_view name) {
    return keycodeOf(name) != SDLK_UNKNOWN;
}

bool EventPoster::key(std::string_view name, bool down) {
    const SDL_Keycode code = keycodeOf(name);
    if (code == SDLK_UNKNOWN) return false;
    SDL_Event e;
    SDL_zero(e);
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.timestamp = SDL_GetTicks();
    e.key.windowID = window_.id();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = code;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(code);
    return SDL_PushEvent(&e) == 1;
}

// With a drawable 2560 wide in a window 1280 wide, sx is 0.5 and pixel 800 becomes 400. The lower
// bound of 1 avoids dividing by zero.
EventPoster::Point EventPoster::toWindow(Vec2 pixels) const {
    SDL_Window* w = SDL_GetWindowFromID(window_.id());
    int ww = 1, wh = 1;
    if (w) SDL_GetWindowSize(w, &ww, &wh);
    const PixelSize drawable = window_.drawableSize();
    const float sx = static_cast<float>(ww) / static_cast<float>(std::max(drawable.width, 1));
    const float sy = static_cast<float>(wh) / static_cast<float>(std::max(drawable.height, 1));
    return {static_cast<int>(std::lround(pixels.x * sx)), static_cast<int>(std::lround(pixels.y * sy))};
}

bool EventPoster::mouseMove(Vec2 pixels) {
    const Point p = toWindow(pixels);
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_MOUSEMOTION;
    e.motion.timestamp = SDL_GetTicks();
    e.motion.windowID = window_.id();
    e.motion.x = p.x;
    e.motion.y = p.y;
    e.motion.xrel = p.x - last_.x;
    e.motion.yrel = p.y - last_.y;
    last_ = p;
    return SDL_PushEvent(&e) == 1;
}

bool EventPoster::mouseButton(Vec2 pixels, int button, bool down) {
    const Point p = toWindow(pixels);
    SDL_Event e;
    SDL_zero(e);
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.timestamp = SDL_GetTicks();
    e.button.windowID = window_.id();
    e.button.button = sdlButton(button);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    // Each press counts as a single click, however quickly it follows another.
    e.button.clicks = 1;
    e.button.x = p.x;
    e.button.y = p.y;
    last_ = p;
    return SDL_PushEvent(&e) == 1;
}

}  // namespace sc::app
