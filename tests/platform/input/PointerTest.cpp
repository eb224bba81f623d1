/*
 * Feeds raw touch, mouse and resize events to the input harness, steps it frame by frame and
 * compares the resulting pointer list as one string. Events only take effect at the next frame, so
 * each push is followed by a frame before the list is read. Window positions count y downwards and
 * canvas positions count it upwards, so with the starting window a touch at 100,1080 reads as
 * 100,0.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "InputHarness.h"
#include "platform/input/Input.h"

using namespace sc;
using namespace sc::test;
using Type = InputEvent::Type;

namespace {

// "id:phase@x,y" for each pointer, canvas units.
std::string pointers() {
    std::ostringstream out;
    for (const Pointer& p : Input::pointers()) {
        const char* phase = p.phase == PointerPhase::Down   ? "down"
                            : p.phase == PointerPhase::Held ? "held"
                                                            : "up";
        out << p.id << ":" << phase << "@" << p.canvasPosition.x << "," << p.canvasPosition.y << " ";
    }
    return out.str();
}

TEST(PointerTest, SeveralTouchesAreHeldAtOnceAndLeaveOneByOne) {
    InputHarness h;
    h.push(at(Type::TouchDown, 0, 100, 1080));
    h.frame();
    EXPECT_EQ(pointers(), "0:down@100,0 ");
    h.push(at(Type::TouchDown, 3, 1800, 80));
    h.frame();
    EXPECT_EQ(pointers(), "0:held@100,0 3:down@1800,1000 ");
    h.push(at(Type::TouchMove, 0, 150, 1000));
    h.frame();
    EXPECT_EQ(pointers(), "0:held@150,80 3:held@1800,1000 ");
    h.push(at(Type::TouchUp, 0, 160, 1000));
    h.frame();
    // A lifted pointer stays in the list for one frame as "up", at the place where it was lifted,
    // and is gone a frame later.
    EXPECT_EQ(pointers(), "0:up@160,80 3:held@1800,1000 ");
    h.frame();
    EXPECT_EQ(pointers(), "3:held@1800,1000 ");
    h.push(at(Type::TouchUp, 3, 1800, 80));
    h.frames(2);
    EXPECT_EQ(pointers(), "");
}

TEST(PointerTest, TapWithinOneFrameIsSeenDownThenUp) {
    InputHarness h;
    // Both events wait in the same frame. The up is held back to the next frame, so code that
    // polls once a frame still sees the press.
    h.push(at(Type::TouchDown, 1, 960, 540)).push(at(Type::TouchUp, 1, 960, 540));
    h.frame();
    EXPECT_EQ(pointers(), "1:down@960,540 ");
    h.frame();
    EXPECT_EQ(pointers(), "1:up@960,540 ");
    h.frame();
    EXPECT_EQ(pointers(), "");
}

TEST(PointerTest, MouseLeftButtonIsAPointerAndOtherButtonsAreNot) {
    InputHarness h;
    h.push(at(Type::MouseMove, 0, 50, 60));
    // For mouse events the id is the button: 1 gives no pointer, while 0 below gives the pointer
    // with id -1, which cannot clash with the touch ids used here.
    h.push(at(Type::MouseDown, 1, 50, 60));
    h.frame();
    EXPECT_EQ(pointers(), "");
    EXPECT_EQ(Input::mouseCanvasPosition(), Vec2(50, 1020));
    h.push(at(Type::MouseDown, 0, 70, 80));
    h.frame();
    EXPECT_EQ(pointers(), "-1:down@70,1000 ");
    h.push(at(Type::MouseMove, 0, 90, 100));
    h.frame();
    EXPECT_EQ(pointers(), "-1:held@90,980 ");
    EXPECT_EQ(Input::pointers().front().position, Vec2(90, 100));
}

TEST(PointerTest, CanvasPositionsFollowTheWindowSize) {
    InputHarness h;
    InputEvent resize;
    resize.type = Type::Resize;
    resize.x = 3840;
    resize.y = 2160;
    h.push(resize).push(at(Type::TouchDown, 0, 960, 540));
    h.frame();
    // The canvas stays 1920 by 1080 while the window doubles: x is 960 / 2 = 480 and y is (2160 -
    // 540) / 2 = 810.
    EXPECT_EQ(pointers(), "0:down@480,810 ");
    h.input.setCanvasMapping(960, 540);
    h.push(at(Type::TouchMove, 0, 960, 540));
    h.frame();
    EXPECT_EQ(pointers(), "0:held@1920,0 ");
}

}  // namespace
