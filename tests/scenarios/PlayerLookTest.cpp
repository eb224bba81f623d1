// What a player sees of the level's on-screen controls, through the real window at a square-ish
// and an ultra-wide size: the pause and fire buttons' colours are in the window's picture where
// the layout places them; the keyboard fades the touch controls out and the next mouse press
// brings them back. F3 hides the frame rate, and it stays hidden at the next start.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "WindowSessionFixture.h"
#include "game/gameplay/TruckController.h"
#include "game/screens/FPSDisplay.h"
#include "platform/render/Bitmap.h"

namespace {

constexpr int kSecond = sc::test::WindowSessionFixture::kFramesPerSecond;

struct Size {
    int width, height;
};
void PrintTo(const Size& size, std::ostream* out) {
    *out << size.width << "x" << size.height;
}

class PlayerLookTest : public sc::test::WindowSessionFixture, public ::testing::WithParamInterface<Size> {
  protected:
    // The pixel (origin top-left) a fifth of the way into the element at `path` from its
    // bottom-left corner: inside its rounded body, clear of its caption.
    std::optional<sc::Vec2> bodyPixel(const std::string& path) {
        const sc::SceneObject* object = runtime().Find(path);
        for (const sc::UiEntry& e : runtime().subsystem<sc::UiSystem>()->currentLayout().entries()) {
            if (&e.graphic->gameObject() != object) continue;
            const sc::UiRect r = e.placement.rect();
            return session->input().canvasMapping().toPixels({r.x + r.width * 0.2f, r.y + r.height * 0.2f});
        }
        return std::nullopt;
    }
    static sc::Rgba8 at(const sc::Bitmap& picture, const sc::Vec2& pixel) {
        return picture.at(std::clamp(static_cast<int>(pixel.x), 0, picture.width - 1),
                          std::clamp(static_cast<int>(pixel.y), 0, picture.height - 1));
    }
    // FIRE is red ([0.85, 0.25, 0.18] under its shade), PAUSE slate blue (#3c4a5c).
    static bool looksRed(sc::Rgba8 c) { return c.r > 120 && c.r > 2 * c.g && c.r > 2 * c.b; }
    static bool looksSlate(sc::Rgba8 c) {
        return std::abs(c.r - 56) <= 18 && std::abs(c.g - 69) <= 18 && std::abs(c.b - 86) <= 18 && c.b > c.r;
    }
    static std::string text(sc::Rgba8 c) {
        return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
    }
};

// Level 3 has no hints: nothing dims the controls.
TEST_P(PlayerLookTest, PauseAndFireShowWhereTheLayoutPutsThemAndFadeForTheKeyboard) {
    const Size size = GetParam();
    if (!launch([&](sc::app::LaunchOptions& o) {
            o.level = 3;
            o.size = sc::app::WindowSize{size.width, size.height};
        }))
        GTEST_SKIP() << noWindow;
    ASSERT_TRUE(waitFor([] { return game::TruckController::Instance() != nullptr; }, kSecond * 2));
    frames(3);
    const auto fire = bodyPixel("Canvas/Buttons/Fire");
    const auto pause = bodyPixel("Canvas/Hud/PauseButton");
    ASSERT_TRUE(fire && pause) << "both are drawn";
    sc::Bitmap picture = window->stepAndCapture(*session, sc::app::HeadlessLoop::FrameSeconds);
    ASSERT_EQ(picture.width, size.width);
    EXPECT_TRUE(looksRed(at(picture, *fire)))
        << "FIRE at " << fire->x << ", " << fire->y << ": " << text(at(picture, *fire));
    EXPECT_TRUE(looksSlate(at(picture, *pause)))
        << "PAUSE at " << pause->x << ", " << pause->y << ": " << text(at(picture, *pause));

    // Driving by the keyboard: the touch controls fade out within half a second.
    ASSERT_NO_FATAL_FAILURE(holdKey("up"));
    frames(kSecond / 2);
    ASSERT_NO_FATAL_FAILURE(releaseKey("up"));
    picture = window->stepAndCapture(*session, sc::app::HeadlessLoop::FrameSeconds);
    EXPECT_FALSE(looksRed(at(picture, *fire))) << "FIRE still shows: " << text(at(picture, *fire));
    EXPECT_FALSE(looksSlate(at(picture, *pause))) << "PAUSE still shows: " << text(at(picture, *pause));

    // A mouse that only moves leaves them hidden; a press (here on the empty sky) brings them back.
    const sc::Vec2 sky = session->input().canvasMapping().toPixels({960.0f, 700.0f});
    ASSERT_TRUE(poster->mouseMove(sky));
    frames(kSecond / 2);
    picture = window->stepAndCapture(*session, sc::app::HeadlessLoop::FrameSeconds);
    EXPECT_FALSE(looksRed(at(picture, *fire))) << "a mouse move showed FIRE";
    ASSERT_TRUE(poster->mouseButton(sky, 0, true));
    frame();
    ASSERT_TRUE(poster->mouseButton(sky, 0, false));
    frames(kSecond / 2);
    picture = window->stepAndCapture(*session, sc::app::HeadlessLoop::FrameSeconds);
    EXPECT_TRUE(looksRed(at(picture, *fire))) << "FIRE back: " << text(at(picture, *fire));
    EXPECT_TRUE(looksSlate(at(picture, *pause))) << "PAUSE back: " << text(at(picture, *pause));
}

class PlayerFrameRateTest : public sc::test::WindowSessionFixture {
  protected:
    game::FPSDisplay* display() {
        sc::SceneObject* o = runtime().Find("FrameRate");
        return o ? o->GetComponent<game::FPSDisplay>() : nullptr;
    }
};

// F3 through the window's own key events hides the frame rate, and the next start keeps it hidden.
TEST_F(PlayerFrameRateTest, F3HidesTheFrameRateUntilPressedAgainAcrossStarts) {
    if (!launch()) GTEST_SKIP() << noWindow;
    ASSERT_TRUE(waitFor([&] { return display() != nullptr; }, kSecond));
    EXPECT_TRUE(display()->shown());
    ASSERT_NO_FATAL_FAILURE(key("f3"));
    EXPECT_FALSE(display()->shown());

    ASSERT_TRUE(launch());
    ASSERT_TRUE(waitFor([&] { return display() != nullptr; }, kSecond));
    frame();
    EXPECT_FALSE(display()->shown()) << "the choice is stored";
    ASSERT_NO_FATAL_FAILURE(key("f3"));
    EXPECT_TRUE(display()->shown());
}

INSTANTIATE_TEST_SUITE_P(Sizes, PlayerLookTest, ::testing::Values(Size{1024, 768}, Size{2560, 1080}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
