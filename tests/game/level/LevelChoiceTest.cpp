// Which theme scene and which entry of its level list hold each of the ten levels.
#include <gtest/gtest.h>

#include "game/gameplay/gamePlayHandler.h"
#include "game/level/LevelChoice.h"

namespace {

using game::gamePlayHandler;
using game::LevelChoice;

// Checks the mapping from level number to theme scene and list entry, one row per level, first
// through the two lookups and then through select, which writes the choice to static fields of
// gamePlayHandler. Odd levels are in Theme1 and even ones in Theme2, with entry (level - 1) / 2,
// so level 7 is entry 3 of Theme1.
struct Row {
    int level;
    const char* scene;
    int entry;
};

class LevelChoiceTest : public ::testing::TestWithParam<Row> {};

TEST_P(LevelChoiceTest, SceneAndEntryFollowTheLevelNumber) {
    const Row r = GetParam();
    EXPECT_EQ(LevelChoice::themeSceneFor(r.level), r.scene);
    EXPECT_EQ(LevelChoice::levelFromAryFor(r.level), r.entry);

    LevelChoice::select(r.level, 3);
    EXPECT_EQ(gamePlayHandler::selectedLevelIndex, r.level);
    EXPECT_EQ(gamePlayHandler::selectedCarIndex, 3);
    EXPECT_EQ(gamePlayHandler::selectedLevelFromAry, r.entry);
    // The fields are static, so they are reset before the next row; the EXPECT checks above do not
    // stop the test, so this runs even when one fails.
    gamePlayHandler::resetClassState();
}

INSTANTIATE_TEST_SUITE_P(TenLevels, LevelChoiceTest,
                         ::testing::Values(Row{1, "Theme1", 0}, Row{2, "Theme2", 0}, Row{3, "Theme1", 1},
                                           Row{4, "Theme2", 1}, Row{5, "Theme1", 2}, Row{6, "Theme2", 2},
                                           Row{7, "Theme1", 3}, Row{8, "Theme2", 3}, Row{9, "Theme1", 4},
                                           Row{10, "Theme2", 4}),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

}  // namespace
