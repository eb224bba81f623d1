// The device used last and the window's focus, as game code reads them.
#include <gtest/gtest.h>

#include "InputHarness.h"
#include "platform/input/Input.h"

using namespace sc;
using namespace sc::test;

namespace {

TEST(DeviceAndFocusTest, TheLastDeviceFollowsWhateverThePlayerTouched) {
    InputHarness h;
    h.frame();
    // Pointer is the answer before any device has been used.
    EXPECT_EQ(Input::lastDevice(), InputDevice::Pointer);
    struct Step {
        InputEvent event;
        InputDevice after;
    };
    // The rows run in order on one harness and build on each other. The second row stays at
    // Keyboard only because the first set it, and the repeated mouse position counts as no
    // movement because an earlier row already put the mouse at (10, 10).
    const Step steps[] = {
        {keyDown("up"), InputDevice::Keyboard},
        {valued(InputEvent::Type::PadAxis, "leftx", 0.1f), InputDevice::Keyboard},  // inside the dead zone
        {valued(InputEvent::Type::PadAxis, "leftx", -0.8f), InputDevice::Gamepad},
        {at(InputEvent::Type::MouseMove, 0, 10, 10), InputDevice::Pointer},
        {padDown("a"), InputDevice::Gamepad},
        {at(InputEvent::Type::MouseMove, 0, 10, 10), InputDevice::Gamepad},  // the mouse did not move
        {at(InputEvent::Type::TouchDown, 0, 50, 50), InputDevice::Pointer},
        {keyUp("up"), InputDevice::Pointer},  // letting go is not a use
    };
    for (const Step& s : steps) {
        // One event per frame, so each reading can be blamed on a single event.
        h.push(s.event).frame();
        EXPECT_EQ(Input::lastDevice(), s.after) << "after event of type " << static_cast<int>(s.event.type);
    }
}

TEST(DeviceAndFocusTest, FocusLossAndGainReadForOneFrameAndTheStateHolds) {
    InputHarness h;
    h.frame();
    // The window counts as focused until an event says otherwise.
    EXPECT_TRUE(Input::windowFocused());
    h.push({InputEvent::Type::FocusLost}).frame();
    EXPECT_FALSE(Input::windowFocused());
    EXPECT_TRUE(Input::focusLostThisFrame());
    h.push({InputEvent::Type::FocusLost}).frame();  // minimised after losing the focus: no new edge
    EXPECT_FALSE(Input::focusLostThisFrame());
    // A frame without events: the edge reads are gone by now, but the state must still say
    // unfocused.
    h.frame();
    EXPECT_FALSE(Input::windowFocused());
    h.push({InputEvent::Type::FocusGained}).frame();
    EXPECT_TRUE(Input::windowFocused());
    EXPECT_TRUE(Input::focusGainedThisFrame());
    h.frame();
    EXPECT_FALSE(Input::focusGainedThisFrame());
}

TEST(DeviceAndFocusTest, PadBIsTheBackAction) {
    InputHarness h;
    // The harness passes no project settings, so this checks the built-in mapping from b to back.
    h.push(padDown("b")).frame();
    EXPECT_TRUE(Input::GetActionDown("back"));
}

}  // namespace
