/*
 * Looks up a hint's wording in a constant table, first by hint number and then by input device.
 * The returned views point at string literals, so they stay valid for the whole run.
 */
#include "game/level/HintTexts.h"

#include <array>

namespace game {

namespace {

struct HintWords {
    std::string_view pointer, keyboard, gamepad;
};

// Row order is the hint number minus one: hint 2 reads row 1, the tilt texts.
constexpr std::array<HintWords, 3> kHints{{
    {"Hold the drive buttons to move", "Hold Up or W to drive, Down or S to reverse",
     "Push the left stick or the d-pad up to drive, down to reverse"},
    {"Tilt the truck to keep it upright", "Tilt the truck with Left or A and Right or D to keep it upright",
     "Tilt the truck with the left stick or the d-pad, left and right, to keep it upright"},
    {"Hold FIRE to shoot what blocks the road", "Hold Space to shoot what blocks the road",
     "Hold A to shoot what blocks the road"},
}};

}  // namespace

std::string_view HintTexts::forHint(int helpState, sc::InputDevice device) {
    // Tested before the subtraction below, since state 0 would otherwise turn into a huge unsigned
    // index.
    if (helpState < 1 || helpState > static_cast<int>(kHints.size())) return {};
    const HintWords& words = kHints[static_cast<std::size_t>(helpState - 1)];
    switch (device) {
        case sc::InputDevice::Keyboard:
            return words.keyboard;
        case sc::InputDevice::Gamepad:
            return words.gamepad;
        case sc::InputDevice::Pointer:
            return words.pointer;
    }
    return words.pointer;
}

}  // namespace game
