/*
 * Checks key and mouse button reads over several frames: down and up last one frame, held lasts
 * until the release. Events pushed between two frames are applied together by the next one, so a
 * press and its release can share a frame. Other tests cover the reads when no input module exists
 * and the way a quit event reaches the runtime.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputHarness.h"
#include "platform/input/Input.h"

using namespace sc;
using namespace sc::test;
using Type = InputEvent::Type;

namespace {

// Puts the three reads into one string so that a whole frame compares at once. "down " and "held "
// end in a space and "up" does not, which is why the expected strings do too.
std::string spaceState() {
    return std::string(Input::GetKeyDown("space") ? "down " : "") + (Input::GetKey("space") ? "held " : "") +
           (Input::GetKeyUp("space") ? "up" : "");
}

TEST(KeyTest, EdgesLastOneFrameAndHeldLastsUntilRelease) {
    InputHarness h;
    std::vector<std::string> seen;
    h.push(keyDown("space"));
    h.frame();
    seen.push_back(spaceState());
    h.frame();
    seen.push_back(spaceState());
    h.push(keyDown("space"));  // key repeat while held
    h.frame();
    seen.push_back(spaceState());
    h.push(keyUp("space"));
    h.frame();
    seen.push_back(spaceState());
    h.frame();
    seen.push_back(spaceState());
    // One entry per frame. The third is the key repeat: it reads "held " without a second down.
    EXPECT_EQ(seen, (std::vector<std::string>{"down held ", "held ", "held ", "up", ""}));
}

TEST(KeyTest, PressAndReleaseInOneFrameReadDownAndUpButNotHeld) {
    InputHarness h;
    // Both edges are kept so that a quick tap is not lost, while held shows the state after the
    // last event of the frame.
    h.push(keyDown("space")).push(keyUp("space"));
    h.frame();
    EXPECT_EQ(spaceState(), "down up");
    h.frame();
    EXPECT_EQ(spaceState(), "");
}

TEST(KeyTest, NamesIgnoreCaseAndKeysAreIndependent) {
    InputHarness h;
    h.push(keyDown("Escape")).push(keyDown("f11"));
    h.frame();
    EXPECT_TRUE(Input::GetKeyDown("escape"));
    // Pushed as f11 and read as F11: case is ignored on the reading side as well as in events.
    EXPECT_TRUE(Input::GetKey("F11"));
    EXPECT_FALSE(Input::GetKey("space"));
    h.push(keyUp("ESCAPE"));
    h.frame();
    EXPECT_TRUE(Input::GetKeyUp("escape"));
    EXPECT_TRUE(Input::GetKey("f11"));
}

TEST(KeyTest, MouseButtonsHaveTheSameEdges) {
    InputHarness h;
    h.push(at(Type::MouseDown, 1, 10, 20));
    h.frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // The button event itself moves the mouse position; no separate move event was sent.
    EXPECT_EQ(Input::mousePosition(), Vec2(10, 20));
    h.frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1));
    h.push(at(Type::MouseUp, 1, 30, 40));
    h.frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButton(1));
    // A button number nobody pressed, beyond the usual three, reads as not pressed.
    EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST(KeyTest, NothingReadsPressedWithoutAnInputModule) {
    {
        // The inner scope destroys the runtime while space is still held. The static reads
        // afterwards must give idle values and not the last state of a module that is gone.
        InputHarness h;
        h.push(keyDown("space"));
        h.frame();
        ASSERT_TRUE(Input::GetKey("space"));
    }
    EXPECT_FALSE(Input::GetKey("space"));
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_TRUE(Input::pointers().empty());
}

TEST(KeyTest, QuitEventAsksTheRuntimeToStop) {
    InputHarness h;
    // A frame without the event first, to show that the request does not come from running a
    // frame.
    h.frame();
    EXPECT_FALSE(h.runtime.quitRequested());
    InputEvent quit;
    quit.type = Type::Quit;
    h.push(quit);
    h.frame();
    EXPECT_TRUE(h.runtime.quitRequested());
}

}  // namespace
