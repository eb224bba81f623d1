/*
 * Turns key, pad and stick states into one FocusIntent per frame. A newly pushed direction moves
 * at once and then repeats on a countdown, while a press is followed from its key going down to
 * the same key coming up. The stick's last direction, the countdown and the pressing key carry
 * over between calls, so read has to run once each frame.
 */
#include "platform/ui/FocusInput.h"

#include <array>
#include <cmath>
#include <limits>

#include "platform/input/Input.h"

namespace sc {

namespace {

struct DirectionControls {
    FocusDirection direction;
    std::string_view key;
    std::string_view padButton;
};

// controlsOf indexes this with the enum's value, so the rows must keep the order of
// FocusDirection.
constexpr std::array<DirectionControls, 4> kDirections = {{
    {FocusDirection::Up, "up", "dpup"},
    {FocusDirection::Down, "down", "dpdown"},
    {FocusDirection::Left, "left", "dpleft"},
    {FocusDirection::Right, "right", "dpright"},
}};

constexpr std::array<std::string_view, 2> kPressKeys = {"return", "space"};
constexpr std::string_view kPressPadButton = "a";

const DirectionControls& controlsOf(FocusDirection direction) {
    return kDirections[static_cast<std::size_t>(direction)];
}

}  // namespace

std::optional<FocusDirection> FocusInput::stickDirection() const {
    const float x = Input::GetPadAxis("leftx");
    const float y = Input::GetPadAxis("lefty");  // positive downwards
    if (std::max(std::fabs(x), std::fabs(y)) < kStickThreshold) return std::nullopt;
    // The longer axis wins; an exact diagonal counts as vertical.
    if (std::fabs(x) > std::fabs(y)) return x > 0 ? FocusDirection::Right : FocusDirection::Left;
    return y > 0 ? FocusDirection::Down : FocusDirection::Up;
}

bool FocusInput::held(FocusDirection direction) const {
    const DirectionControls& c = controlsOf(direction);
    return Input::GetKey(c.key) || Input::GetPadButton(c.padButton) || stick_ == direction;
}

FocusIntent FocusInput::read(float realDt) {
    FocusIntent intent;
    const std::optional<FocusDirection> stick = stickDirection();
    // True only on the frame the stick enters a direction, also when it swings straight from one
    // to another.
    const bool stickPushed = stick && stick != stick_;
    stick_ = stick;

    for (const DirectionControls& c : kDirections) {
        if (Input::GetKeyDown(c.key) || Input::GetPadButtonDown(c.padButton)) {
            intent.move = c.direction;
            break;
        }
    }
    if (!intent.move && stickPushed) intent.move = stick;
    if (intent.move) {
        held_ = intent.move;
        repeatIn_ = kRepeatDelay;
    } else if (held_ && held(*held_)) {
        repeatIn_ -= realDt;
        if (repeatIn_ <= 0.0f) {
            intent.move = held_;
            // Adding the interval instead of resetting to it keeps the pace even: a countdown that
            // ends at -0.02 starts again at 0.13.
            repeatIn_ += kRepeatInterval;
            if (repeatIn_ <= 0.0f) repeatIn_ = kRepeatInterval;  // a long stall repeats once
        }
    } else {
        held_.reset();
    }

    if (Input::GetKeyDown("tab"))
        intent.cycle = Input::GetKey("left shift") || Input::GetKey("right shift") ? -1 : 1;

    // While one key holds the press the others are ignored, so a second key can neither press
    // again nor release the first.
    if (pressKey_.empty()) {
        for (std::string_view key : kPressKeys) {
            if (Input::GetKeyDown(key)) {
                pressKey_ = key;
                pressOnPad_ = false;
                break;
            }
        }
        if (pressKey_.empty() && Input::GetPadButtonDown(kPressPadButton)) {
            pressKey_ = kPressPadButton;
            pressOnPad_ = true;
        }
        intent.press = !pressKey_.empty();
    }
    if (!pressKey_.empty()) {
        // Checked on the frame of the press too, so one intent can carry both press and release.
        const bool stillHeld = pressOnPad_ ? Input::GetPadButton(pressKey_) : Input::GetKey(pressKey_);
        if (!stillHeld) {
            intent.release = true;
            pressKey_ = {};
        }
    }
    return intent;
}

void FocusInput::holdStill() {
    // An infinite countdown never runs out, so the direction stays held without repeating until
    // read sees a new push and sets repeatIn_ again.
    if (held_) repeatIn_ = std::numeric_limits<float>::infinity();
}

}  // namespace sc
