/*
 * Checks how a window translates SDL input into its own events. Each test pushes hand-made SDL
 * events into SDL's queue and reads them back through the window's polling. The fixture makes a
 * new 320 x 200 window for each test, and the tests are skipped where none can be made.
 */
#include "platform/render/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

using namespace sc;

namespace {

class WindowTest : public ::testing::Test {
  protected:
    std::unique_ptr<Window> window;
    void SetUp() override {
        WindowSettings s;
        s.width = 320;
        s.height = 200;
        window = Window::create(s);
        // The skip returns from here, so the null window is not polled, and the test body does not
        // run.
        if (!window) GTEST_SKIP() << "No window can be made here";
        window->pollEvents();  // drop the window's own start-up events
    }
    // Events of other types are dropped, not kept for a later call, so push and poll one kind at a
    // time.
    std::vector<WindowEvent> poll(WindowEventType only) {
        std::vector<WindowEvent> out;
        for (const WindowEvent& e : window->pollEvents())
            if (e.type == only) out.push_back(e);
        return out;
    }
};

void pushKey(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}

}  // namespace

TEST_F(WindowTest, KeysArriveWithLowerCaseNames) {
    const struct {
        SDL_Keycode key;
        const char* name;
    } keys[] = {{SDLK_SPACE, "space"},      {SDLK_ESCAPE, "escape"}, {SDLK_a, "a"},
                {SDLK_LEFT, "left"},        {SDLK_F11, "f11"},       {SDLK_RETURN, "return"},
                {SDLK_LSHIFT, "left shift"}};
    for (const auto& k : keys)
        pushKey(k.key, true);
    const std::vector<WindowEvent> down = poll(WindowEventType::KeyDown);
    // Must stop the test on a mismatch, as the loop below indexes `keys` by the number of events
    // received.
    ASSERT_EQ(down.size(), std::size(keys));
    for (std::size_t i = 0; i < down.size(); ++i)
        EXPECT_EQ(down[i].name, keys[i].name);
    pushKey(SDLK_SPACE, false);
    const std::vector<WindowEvent> up = poll(WindowEventType::KeyUp);
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].name, "space");
}

TEST_F(WindowTest, MousePositionsAreDrawablePixelsFromTheBottomLeft) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.state = SDL_PRESSED;
    e.button.x = 30;
    e.button.y = 50;
    SDL_PushEvent(&e);
    const std::vector<WindowEvent> down = poll(WindowEventType::MouseDown);
    ASSERT_EQ(down.size(), 1u);
    const PixelSize size = window->drawableSize();
    // SDL gives the mouse in window units, which a high-density display maps to more pixels. With
    // a drawable 400 high the scale is 2, so y = 50 becomes 400 - 100 = 300.
    const float scale = static_cast<float>(size.height) / 200.0f;
    // The window's own numbering: SDL's constant for the right button is 3.
    EXPECT_EQ(down[0].button, 1);
    EXPECT_EQ(down[0].name, "right");
    EXPECT_FLOAT_EQ(down[0].position.x, 30.0f * scale);
    EXPECT_FLOAT_EQ(down[0].position.y, static_cast<float>(size.height) - 50.0f * scale);
}

TEST_F(WindowTest, QuitIsReported) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EXPECT_EQ(poll(WindowEventType::Quit).size(), 1u);
    EXPECT_TRUE(poll(WindowEventType::Quit).empty());  // each event once
}
