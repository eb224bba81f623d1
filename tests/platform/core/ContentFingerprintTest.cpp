// The fingerprint of what a scene's runs are built from: the same files give the same number,
// a change to the project, the scene or any template gives another, other scenes' files do not.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ContentFixture.h"
#include "platform/core/Runtime.h"

namespace {

std::uint64_t fingerprintOf(const sc::test::ContentFixture& files, const std::string& scene) {
    sc::Runtime runtime({files.dir()});
    return runtime.content().fingerprint(scene);
}

TEST(ContentFingerprintTest, FollowsTheProjectTheSceneAndEveryTemplateOnly) {
    sc::test::ContentFixture files;
    files.scene("Level", R"([{"name": "Ground"}])");
    files.scene("Other", R"([{"name": "Menu"}])");
    files.templ("trucks/truck0", R"({"name": "Truck"})");
    const std::uint64_t start = fingerprintOf(files, "Level");
    EXPECT_EQ(fingerprintOf(files, "Level"), start);

    files.scene("Other", R"([{"name": "Menu", "active": false}])");
    EXPECT_EQ(fingerprintOf(files, "Level"), start) << "another scene's file counts";

    struct Change {
        const char* what;
        std::string file, text;
    };
    const Change changes[] = {
        {"the scene", "scenes/Level.json", R"([{"name": "Ground2"}])"},
        {"a template", "templates/trucks/truck0.json", R"({"name": "Truck", "tag": "Player"})"},
        {"a new template", "templates/enemies/robo.json", R"({"name": "Robo"})"},
        {"the project", "project.json", sc::test::ContentFixture::defaultProject() + " "},
    };
    std::uint64_t before = start;
    for (const Change& c : changes) {
        files.write(c.file, c.text);
        const std::uint64_t after = fingerprintOf(files, "Level");
        EXPECT_NE(after, before) << c.what;
        before = after;
    }
}

}  // namespace
