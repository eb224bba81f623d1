// The keyboard and the gamepad reach the game through the window as a person's do: SDL key
// events posted to the window's queue, and a virtual controller that SDL maps and reports as a
// game controller, through the translator and the input module to the game's own controls.
#include <gtest/gtest.h>

#include "WindowSessionFixture.h"
#include "game/gameplay/TruckController.h"
#include "game/gameplay/gamePlayHandler.h"
#include "platform/core/Time.h"

namespace {

constexpr int kSecond = sc::test::WindowSessionFixture::kFramesPerSecond;

class PlayerDevicesTest : public sc::test::WindowSessionFixture {};

TEST_F(PlayerDevicesTest, EscapeOpensAndClosesTheQuitPopupOfTheMainMenu) {
    if (!launch()) GTEST_SKIP() << noWindow;
    ASSERT_NO_FATAL_FAILURE(clickDrawn("AdManager/Popups/Welcome/Claim", kSecond * 6));
    ASSERT_TRUE(waitFor([&] { return sceneIs("Menu_New") && shown("Canvas/MenuPage"); }, kSecond * 5));
    frames(kSecond);
    ASSERT_FALSE(shown("Canvas/Quit"));
    ASSERT_NO_FATAL_FAILURE(key("escape"));
    EXPECT_TRUE(shown("Canvas/Quit"));
    frames(kSecond);  // a popup takes the back key only a moment after it opens
    ASSERT_NO_FATAL_FAILURE(key("escape"));
    EXPECT_FALSE(shown("Canvas/Quit"));
    EXPECT_FALSE(runtime().quitRequested());
}

// Level 3 shows no hints: the stick drives from the first frame.
TEST_F(PlayerDevicesTest, AGamepadDrivesWithTheStickAndPausesWithStart) {
    if (!launch([](sc::app::LaunchOptions& o) { o.level = 3; })) GTEST_SKIP() << noWindow;
    ASSERT_NO_FATAL_FAILURE(attachPad());
    ASSERT_TRUE(waitFor([] { return game::TruckController::Instance() != nullptr; }, kSecond));
    const float startX = game::TruckController::Instance()->transform().position().x;

    ASSERT_NO_FATAL_FAILURE(padAxis("lefty", -1.0f));  // up: y grows downwards
    frames(kSecond * 3);
    ASSERT_NO_FATAL_FAILURE(padAxis("lefty", 0.0f));
    frame();
    EXPECT_GT(game::TruckController::Instance()->transform().position().x, startX + 5.0f)
        << "3 s of full stick drive the truck less than 5 m";

    ASSERT_FALSE(shown("Canvas/Pause"));
    ASSERT_NO_FATAL_FAILURE(padButton("start"));
    EXPECT_TRUE(shown("Canvas/Pause"));
    EXPECT_EQ(sc::Time::timeScale(), 0.0f);
}

}  // namespace
