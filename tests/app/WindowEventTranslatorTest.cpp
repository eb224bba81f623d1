// Window events to the input module's events: y turned to count from the top, key repeats and
// made-up mouse events dropped, finger ids folded to touch numbers that are reused when lifted.
#include "app/WindowEventTranslator.h"

#include <gtest/gtest.h>

using namespace sc;
using sc::app::WindowEventTranslator;

namespace {

// Fills in only what the tests share; fields such as button, repeat or width are set on the
// returned copy.
WindowEvent event(WindowEventType type, Vec2 position = Vec2(0), std::int64_t id = 0) {
    WindowEvent e;
    e.type = type;
    e.position = position;
    e.id = id;
    return e;
}

TEST(WindowEventTranslatorTest, PointerPositionsCountFromTheTop) {
    WindowEventTranslator t;
    std::vector<InputEvent> out;
    WindowEvent down = event(WindowEventType::MouseDown, Vec2(100, 20));
    down.button = 1;
    // The second argument is the window height that y is turned against. Results are appended to
    // out, so one vector gathers the events of several calls in order.
    t.translate(down, 720, out);
    t.translate(event(WindowEventType::MouseMove, Vec2(110, 700)), 720, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].type, InputEvent::Type::MouseDown);
    EXPECT_EQ(out[0].pointer, 1);
    EXPECT_FLOAT_EQ(out[0].x, 100.0f);
    // 720 - 20 = 700, and the move at 700 comes out at 20 in the same way; x is left as it is.
    EXPECT_FLOAT_EQ(out[0].y, 700.0f);
    EXPECT_FLOAT_EQ(out[1].y, 20.0f);
}

TEST(WindowEventTranslatorTest, RepeatsAndMouseEventsMadeFromFingersAreDropped) {
    WindowEventTranslator t;
    std::vector<InputEvent> out;
    WindowEvent key = event(WindowEventType::KeyDown);
    key.name = "left";
    t.translate(key, 720, out);
    // The same event goes in again with just this flag changed, so the flag alone must be what
    // drops it.
    key.repeat = true;
    t.translate(key, 720, out);
    WindowEvent fake = event(WindowEventType::MouseDown);
    fake.fromTouch = true;
    t.translate(fake, 720, out);
    // One event out of three calls: the first key press. The assert also guards the access to
    // out[0].
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, InputEvent::Type::KeyDown);
    EXPECT_EQ(out[0].key, "left");
}

TEST(WindowEventTranslatorTest, FingersBecomeSmallTouchNumbersReusedOnceLifted) {
    WindowEventTranslator t;
    std::vector<InputEvent> out;
    // The translator remembers which finger holds which number, so the whole sequence has to go
    // through the same object. Finger 9001 takes 0 and finger 42 takes 1.
    t.translate(event(WindowEventType::FingerDown, Vec2(10, 10), 9001), 100, out);
    t.translate(event(WindowEventType::FingerDown, Vec2(20, 10), 42), 100, out);
    t.translate(event(WindowEventType::FingerMove, Vec2(30, 10), 9001), 100, out);
    t.translate(event(WindowEventType::FingerUp, Vec2(30, 10), 9001), 100, out);
    // Finger 42 is still down and keeps 1, so the new finger gets the 0 that 9001 has just given
    // up.
    t.translate(event(WindowEventType::FingerDown, Vec2(40, 10), 7), 100, out);
    t.translate(event(WindowEventType::FingerUp, Vec2(0, 0), 12345), 100, out);  // never went down
    // Six calls give five events, because lifting an unknown finger yields nothing.
    ASSERT_EQ(out.size(), 5u);
    const InputEvent::Type types[] = {InputEvent::Type::TouchDown, InputEvent::Type::TouchDown,
                                      InputEvent::Type::TouchMove, InputEvent::Type::TouchUp,
                                      InputEvent::Type::TouchDown};
    // In order: 9001 down, 42 down, 9001 moved, 9001 up, then finger 7 down on the freed 0.
    const int touches[] = {0, 1, 0, 0, 0};
    for (std::size_t i = 0; i < out.size(); ++i) {
        EXPECT_EQ(out[i].type, types[i]) << i;
        EXPECT_EQ(out[i].pointer, touches[i]) << i;
    }
    // 100 - 10 = 90: touches are turned to count from the top just like the mouse.
    EXPECT_FLOAT_EQ(out[0].y, 90.0f);
}

TEST(WindowEventTranslatorTest, ResizeQuitAndGamepadPassThrough) {
    WindowEventTranslator t;
    std::vector<InputEvent> out;
    WindowEvent resized = event(WindowEventType::Resized);
    resized.width = 800;
    resized.height = 600;
    t.translate(resized, 720, out);
    WindowEvent axis = event(WindowEventType::ControllerAxis);
    axis.name = "leftx";
    axis.value = -0.5f;
    // The height is handed in with each call, so from here on the caller passes the new 600.
    t.translate(axis, 600, out);
    t.translate(event(WindowEventType::FocusLost), 600, out);
    t.translate(event(WindowEventType::Quit), 600, out);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].type, InputEvent::Type::Resize);
    EXPECT_FLOAT_EQ(out[0].x, 800.0f);
    // A size is not a position and must not be turned: against the height of 720 passed in, 600
    // would have become 120.
    EXPECT_FLOAT_EQ(out[0].y, 600.0f);
    EXPECT_EQ(out[1].type, InputEvent::Type::PadAxis);
    EXPECT_EQ(out[1].key, "leftx");
    EXPECT_FLOAT_EQ(out[1].value, -0.5f);
    EXPECT_EQ(out[2].type, InputEvent::Type::FocusLost);
    EXPECT_EQ(out[3].type, InputEvent::Type::Quit);
}

}  // namespace
