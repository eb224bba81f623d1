#include "app/VirtualPad.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace sc::app {

namespace {

constexpr float kAxisRange = 32767.0f;  // SDL's axis units for 1.0

}  // namespace

std::unique_ptr<VirtualPad> VirtualPad::attach(std::string& whyNot) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        whyNot = std::string("SDL's controller support does not start (") + SDL_GetError() + ")";
        return nullptr;
    }
    std::unique_ptr<VirtualPad> pad(new VirtualPad());
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    // Every button and axis of the standard layout, numbered as SDL numbers them, so SDL's
    // own mapping for virtual controllers applies one to one.
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1u;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1u;
    desc.name = "Steel Convoy virtual pad";
    pad->deviceIndex_ = SDL_JoystickAttachVirtualEx(&desc);
    if (pad->deviceIndex_ < 0) {
        whyNot = std::string("no virtual joystick (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        return nullptr;
    }
    // A made-up pad plays whether or not the window has the focus (an offscreen one never has).
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    pad->joystick_ = SDL_JoystickOpen(pad->deviceIndex_);
    pad->controller_ = SDL_GameControllerOpen(pad->deviceIndex_);
    if (!pad->joystick_ || !pad->controller_) {
        whyNot = std::string("the virtual joystick is no game controller (") + SDL_GetError() + ")";
        return nullptr;  // the destructor detaches it
    }
    return pad;
}

VirtualPad::~VirtualPad() {
    if (controller_) SDL_GameControllerClose(controller_);
    if (joystick_) {
        // Other devices coming and going move the index; the instance id stays.
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        SDL_JoystickClose(joystick_);
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == id) {
                SDL_JoystickDetachVirtual(i);
                break;
            }
        }
    } else if (deviceIndex_ >= 0) {
        SDL_JoystickDetachVirtual(deviceIndex_);
    }
    if (deviceIndex_ >= 0) {
        SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

bool VirtualPad::setButton(std::string_view button, bool down) {
    const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(std::string(button).c_str());
    if (b == SDL_CONTROLLER_BUTTON_INVALID) return false;
    if (SDL_JoystickSetVirtualButton(joystick_, b, down ? SDL_PRESSED : SDL_RELEASED) != 0) return false;
    SDL_JoystickUpdate();  // its event now: a press and release in one frame are two events
    return true;
}

bool VirtualPad::setAxis(std::string_view axis, float value) {
    const SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(std::string(axis).c_str());
    if (a == SDL_CONTROLLER_AXIS_INVALID) return false;
    const bool trigger = a == SDL_CONTROLLER_AXIS_TRIGGERLEFT || a == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    // SDL reads a virtual trigger's whole -32768..32767 as 0..1.
    const float v = trigger ? std::clamp(value, 0.0f, 1.0f) * 65535.0f - 32768.0f
                            : std::clamp(value, -1.0f, 1.0f) * kAxisRange;
    if (SDL_JoystickSetVirtualAxis(joystick_, a, static_cast<Sint16>(std::lround(v))) != 0) return false;
    SDL_JoystickUpdate();
    return true;
}

}  // namespace sc::app
