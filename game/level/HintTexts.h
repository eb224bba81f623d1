#pragma once
// What each control hint says, in the words of the device the player used last: the on-screen
// buttons for touch and mouse, the keys for the keyboard, the stick and buttons for a gamepad.
#include <string_view>

#include "platform/input/InputDevice.h"

namespace game {

class HintTexts {
  public:
    // The text of hint `helpState` (1 drive, 2 tilt, 3 fire); empty for any other state.
    static std::string_view forHint(int helpState, sc::InputDevice device);
};

}  // namespace game
