// A capture of the keys and the pad by a modal screen: the game reads nothing while it lasts and
// no fresh press from what was held when it ends, while the capturer reads the devices.
#include <gtest/gtest.h>

#include "InputHarness.h"
#include "platform/input/Input.h"

using namespace sc;
using namespace sc::test;
using Type = InputEvent::Type;

namespace {

// Owners are told apart by address, so two separate objects are needed; the tests never read the
// numbers.
const int kOwner = 1;
const int kOtherOwner = 2;

TEST(CaptureTest, HeldKeysGoUpForTheGameAndNewPressesReachOnlyTheCapturer) {
    InputHarness h;
    h.push(keyDown("space")).push(keyDown("right")).push(padDown("a"));
    h.frames(20);
    ASSERT_TRUE(Input::GetKey("space"));
    ASSERT_GT(Input::GetAxis("Horizontal"), 0.5f);

    // Calling capture does not change what the game reads in the current frame. The switch happens
    // at the next frame, so reads before and after the call agree.
    ASSERT_TRUE(h.input.capture(&kOwner));
    EXPECT_TRUE(Input::GetKey("space")) << "the capture starts with the next frame";
    h.frame();
    EXPECT_FALSE(Input::GetKey("space"));
    EXPECT_TRUE(Input::GetKeyUp("space")) << "the game sees its held keys let go";
    EXPECT_TRUE(Input::GetPadButtonUp("a"));
    // The smoothed axis has to drop at once. An ordinary ramp down from 1 would still read 32/35,
    // about 0.914, after this single frame.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);

    // Button b is also the default for the back action, so this one press checks both the button
    // and the action read.
    h.push(keyDown("escape")).push(padDown("b")).push(valued(Type::PadAxis, "leftx", 1.0f));
    h.frame();
    EXPECT_FALSE(Input::GetKeyDown("escape"));
    EXPECT_FALSE(Input::GetPadButtonDown("b"));
    EXPECT_FALSE(Input::GetActionDown("back"));
    EXPECT_EQ(Input::GetPadAxis("leftx"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    // raw() is the capturer's view of the same frame and has the new edges. Space is still held
    // there because no key-up was pushed; the release the game saw came from the capture alone.
    EXPECT_TRUE(h.input.raw().keys().down("escape"));
    EXPECT_TRUE(h.input.raw().padButtons().down("b"));
    EXPECT_TRUE(h.input.raw().keys().held("space"));
    EXPECT_EQ(h.input.raw().axisRaw("Horizontal"), 1.0f);
    EXPECT_EQ(Input::lastDevice(), InputDevice::Gamepad) << "the device used last still shows";
}

TEST(CaptureTest, KeysHeldWhenTheCaptureEndsNeverReadAsFreshPresses) {
    InputHarness h;
    h.push(keyDown("right"));
    h.frame();
    ASSERT_TRUE(h.input.capture(&kOwner));
    h.frame();
    // The key that closes the screen goes down in the frame the capture ends.
    h.push(keyDown("escape")).push(padDown("b")).push(valued(Type::PadAxis, "leftx", -1.0f));
    h.frame();
    ASSERT_TRUE(h.input.raw().keys().down("escape"));
    // Ending the capture also waits for the next frame. Otherwise the game would see the down edge
    // of the key that just closed the screen and act on it.
    h.input.release(&kOwner);
    EXPECT_FALSE(Input::GetKeyDown("escape")) << "the rest of the closing frame";

    // The key was never let go, so this second key-down must not pass as a new press. What was
    // held at the end stays hidden from the game until it is released.
    h.push(keyDown("escape"));  // a key repeat
    h.frames(10);
    EXPECT_FALSE(Input::GetKey("escape"));
    EXPECT_FALSE(Input::GetKey("right"));
    EXPECT_FALSE(Input::GetPadButton("b"));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f) << "neither the held arrow nor the held stick";

    // Moving the stick is not enough to free it: -0.9 is still a push that began during the
    // capture. It has to come back to rest first, as the 0.0 below does.
    h.push(valued(Type::PadAxis, "leftx", -0.9f));
    h.frame();
    EXPECT_EQ(Input::GetPadAxis("leftx"), 0.0f) << "the stick is still out of its dead zone";

    h.push(keyUp("escape")).push(keyUp("right")).push(padUp("b")).push(valued(Type::PadAxis, "leftx", 0.0f));
    h.frame();
    EXPECT_FALSE(Input::GetKeyUp("escape")) << "the game never saw it go down";
    // The same three inputs as in the closing frame, now visible because each was let go in
    // between.
    h.push(keyDown("escape")).push(padDown("b")).push(valued(Type::PadAxis, "leftx", -1.0f));
    h.frame();
    EXPECT_TRUE(Input::GetKeyDown("escape")) << "a new press after letting go reaches the game";
    EXPECT_TRUE(Input::GetActionDown("back"));
    EXPECT_EQ(Input::GetPadAxis("leftx"), -1.0f);
}

TEST(CaptureTest, OneOwnerAtATimeAndScriptedAxesComeBack) {
    InputHarness h;
    // A scripted value has no physical key to let go, so unlike a held key it applies again after
    // the capture without a new event.
    h.push(valued(Type::AxisValue, "Vertical", 1.0f));
    h.frame();
    ASSERT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);

    ASSERT_TRUE(h.input.capture(&kOwner));
    EXPECT_FALSE(h.input.capture(&kOtherOwner));
    h.frame();
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
    // A release from anyone but the current owner is ignored, so a second screen cannot end the
    // first one's capture.
    h.input.release(&kOtherOwner);
    EXPECT_TRUE(h.input.captured()) << "only the owner gives it back";

    h.input.release(&kOwner);
    h.frame();
    EXPECT_FALSE(h.input.captured());
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1.0f) << "the timeline's held value applies again";
}

TEST(CaptureTest, PointersStillReachTheUi) {
    InputHarness h;
    ASSERT_TRUE(h.input.capture(&kOwner));
    h.frame();
    // The capture covers keys and pad only. A modal screen still needs its own buttons to be
    // pressed, so this mouse press must show up in the pointer list.
    h.push(at(Type::MouseDown, 0, 100, 200));
    h.frame();
    ASSERT_EQ(Input::pointers().size(), 1u);
    EXPECT_EQ(Input::pointers()[0].phase, PointerPhase::Down);
}

}  // namespace
