// Content that breaks after the start checked it (a file changed, removed or made unreadable
// while the game runs): the game never hangs on the loading screen. A headless run ends with code
// 2 and the error; with a window the main menu comes back with a screen naming the file.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "MenuSessionFixture.h"
#include "game/screens/SceneLoadFailure.h"
#include "platform/core/Content.h"
#include "platform/ui/Text.h"

namespace {

class ContentAfterStartTest : public sc::test::MenuSessionFixture {
  protected:
    void SetUp() override {
        MenuSessionFixture::SetUp();
        std::filesystem::copy(SC_CONTENT_DIR, dir / "content", std::filesystem::copy_options::recursive);
        contentDir = (dir / "content").string();
        sc::log::setCapture([this](sc::LogLevel level, std::string_view line) {
            if (level == sc::LogLevel::Error) errors.emplace_back(line);
        });
    }
    void breakScene(const std::string& name) {
        std::ofstream(dir / "content" / "scenes" / (name + ".json"), std::ios::trunc) << "{\"objects\": [";
    }
    // The run as a window has it: the failure goes back to the main menu and shows the screen.
    void asWindow() {
        auto* failure = runtime().FindObjectOfType<game::SceneLoadFailure>(true);
        ASSERT_NE(failure, nullptr);
        failure->endRun = false;
        failure->errorScreen.prototype =
            runtime().content().loadTemplate(game::SceneLoadFailure::kErrorScreenTemplate);
    }
    // To the level selection and into level 1, whose theme scene the garage's play loads.
    void playLevelOne() {
        click("AdManager/Popups/Welcome/Claim", 35 * 6);
        ASSERT_TRUE(waitFor([&] { return sceneIs("Menu_New"); }, 35 * 5));
        click("Canvas/MenuPage/Play");
        click("Canvas/LevelSelection/ViewAnchor/LevelsView/Levels/Level1/Unlocked");
        click("Canvas/Garage/Play");
    }

    std::vector<std::string> errors;
};

TEST_F(ContentAfterStartTest, AHeadlessRunEndsWithCodeTwoAndTheErrorInsteadOfLoadingForEver) {
    launch();
    breakScene("Theme1");
    playLevelOne();
    ASSERT_TRUE(waitFor([&] { return runtime().quitRequested(); }, 35 * 10))
        << "still on " << runtime().activeSceneName();
    EXPECT_EQ(runtime().exitCode(), 2);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("scenes/Theme1.json: ", 0), 0u) << errors[0];
}

TEST_F(ContentAfterStartTest, WithAWindowTheMainMenuComesBackWithAScreenNamingTheFile) {
    launch();
    asWindow();
    breakScene("Theme1");
    playLevelOne();
    ASSERT_TRUE(waitFor([&] { return shown("LoadError/Panel"); }, 35 * 10))
        << "still on " << runtime().activeSceneName();
    EXPECT_TRUE(sceneIs("Menu_New"));
    EXPECT_FALSE(runtime().quitRequested());
    const auto* message = runtime().Find("LoadError/Panel/Message")->GetComponent<sc::Text>();
    EXPECT_NE(message->text.find("scenes/Theme1.json"), std::string::npos) << message->text;
    ASSERT_EQ(errors.size(), 1u);
    click("LoadError/Panel/Ok");
    frame();
    EXPECT_EQ(runtime().Find("LoadError"), nullptr);
    EXPECT_TRUE(pressable("Canvas/MenuPage/Play")) << "the menu works again";
}

TEST_F(ContentAfterStartTest, WithAWindowABrokenMainMenuEndsTheRunWithCodeTwo) {
    launch();
    asWindow();
    breakScene("Menu_New");
    click("AdManager/Popups/Welcome/Claim", 35 * 6);
    ASSERT_TRUE(waitFor([&] { return runtime().quitRequested(); }, 35 * 10))
        << "still on " << runtime().activeSceneName();
    EXPECT_EQ(runtime().exitCode(), 2);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0].rfind("scenes/Menu_New.json: ", 0), 0u) << errors[0];
}

}  // namespace
