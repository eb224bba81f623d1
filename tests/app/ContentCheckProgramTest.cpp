// The program checks every scene and template the game can reach before anything starts, so a
// broken install stops at once with code 2 and one line naming the file, object and field,
// instead of starting and hanging on the loading screen when the menus reach the file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "ProgramRunner.h"
#include "tests/platform/storage/TempDir.h"

using namespace sc::test;
using ::testing::HasSubstr;

namespace {

void replaceIn(const std::filesystem::path& file, const std::string& from, const std::string& to) {
    std::string text = readText(file);
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " not in " << file;
    text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::trunc) << text;
}

TEST(ContentCheckProgramTest, ABrokenSceneOrTemplateTheGameCanReachStopsTheStart) {
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* message;
    };
    const Case cases[] = {
        // Theme2 is only reached from the level selection; the run starts in Boot.
        {"scenes/Theme2.json", "{", "[", "scenes/Theme2.json: "},
        {"scenes/Menu_New.json", R"("component": "GaragePage", "op": "Close")",
         R"("component": "GaragePag", "op": "Close")",
         "scenes/Menu_New.json: Canvas/Garage/Back: Button.onClick[0].component: no component class "
         "\"GaragePag\""},
        {"scenes/Menu_New.json", R"("op": "playClick")", R"("op": "playClik")",
         "Button.onClick[0].op: GaragePage has no operation \"playClik\""},
        {"templates/enemies/robo.json", R"("bodyType": "Kinematic")", R"("bodyKind": "Kinematic")",
         "template: templates/enemies/robo.json: Robo: Rigidbody2D.bodyKind: unknown field"},
        {"templates/managers/SoundChannels.json", "{", "", "templates/managers/SoundChannels.json: "},
    };
    for (const Case& c : cases) {
        TempDir temp;
        const std::filesystem::path content = temp.path() / "content";
        std::filesystem::copy(SC_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
        replaceIn(content / c.file, c.from, c.to);
        const ProgramResult r =
            runProgram(temp.path(), {"--headless", "--frames", "400", "--content", content.string(),
                                     "--data-dir", (temp.path() / "data").string()});
        EXPECT_EQ(r.exitCode, 2) << c.file << ": " << c.to;
        const std::vector<std::string> lines = r.errLines();
        ASSERT_EQ(lines.size(), 1u) << r.err;
        EXPECT_THAT(lines[0], HasSubstr(c.message));
        EXPECT_EQ(lines[0].rfind("steelconvoy: ", 0), 0u) << lines[0];
    }
}

}  // namespace
