/*
 * Checks how settings are read from JSON text: which members a string map keeps, and how deep the
 * nesting may go before parsing fails with a ContentError.
 */
#include <gtest/gtest.h>

#include "platform/core/Content.h"
#include "platform/core/ProjectSettings.h"

using sc::ProjectSettings;

namespace {

using Map = std::vector<std::pair<std::string, std::string>>;

TEST(ProjectSettingsTest, StringMapGivesTheStringMembersSortedByKey) {
    const ProjectSettings p = ProjectSettings::parse(
        R"({"settings": {"input": {"gamepad": {"pause": "start", "fire": "a", "speed": 3, "nested": {"x": "y"}}},
                         "list": ["a"]}})",
        "project.json");
    // The number and the nested object are dropped, and "fire" comes before "pause" although the
    // text has them the other way round.
    EXPECT_EQ(p.getStringMap("input.gamepad"), (Map{{"fire", "a"}, {"pause", "start"}}));
    // A missing path, a list and a plain string all give an empty map instead of an error.
    EXPECT_TRUE(p.getStringMap("input.missing").empty());
    EXPECT_TRUE(p.getStringMap("list").empty());
    EXPECT_TRUE(p.getStringMap("input.gamepad.fire").empty());
}

// Copying the settings out of the parsed file recursed as deep as they were nested.
TEST(ProjectSettingsTest, SettingsNestedPastTheLimitAreOneContentError) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    try {
        ProjectSettings::parse(R"({"settings": {"deep": )" + deep + "}}", "project.json");
        ADD_FAILURE() << "parsed";
    } catch (const sc::ContentError& e) {
        EXPECT_STREQ(e.what(), "project.json: lists and objects are nested more than 256 deep");
    }
    // 200 lists inside the two enclosing objects stay under the limit of 256.
    const std::string fine = std::string(200, '[') + std::string(200, ']');
    EXPECT_NO_THROW(ProjectSettings::parse(R"({"settings": {"deep": )" + fine + "}}", "project.json"));
}

}  // namespace
