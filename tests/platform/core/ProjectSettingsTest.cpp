#include <gtest/gtest.h>

#include "platform/core/ProjectSettings.h"

using sc::ProjectSettings;

namespace {

using Map = std::vector<std::pair<std::string, std::string>>;

TEST(ProjectSettingsTest, StringMapGivesTheStringMembersSortedByKey) {
    const ProjectSettings p = ProjectSettings::parse(
        R"({"settings": {"input": {"gamepad": {"pause": "start", "fire": "a", "speed": 3, "nested": {"x": "y"}}},
                         "list": ["a"]}})",
        "project.json");
    EXPECT_EQ(p.getStringMap("input.gamepad"), (Map{{"fire", "a"}, {"pause", "start"}}));
    EXPECT_TRUE(p.getStringMap("input.missing").empty());
    EXPECT_TRUE(p.getStringMap("list").empty());
    EXPECT_TRUE(p.getStringMap("input.gamepad.fire").empty());
}

}  // namespace
