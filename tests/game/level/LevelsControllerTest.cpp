// The level loader switches on the level chosen for this run, or leaves a directly started
// theme scene as authored.
#include <gtest/gtest.h>

#include <ostream>

#include "../LevelFixture.h"
#include "game/level/LevelTypes.h"
#include "game/level/levelsController.h"

using namespace game;
using namespace game::test;

namespace {

struct LoaderCase {
    int selectedLevelFromAry;
    bool directPlayInGame;
    std::vector<bool> authored;  // active flags of the five level roots as the scene has them
    std::vector<bool> expected;
};

void PrintTo(const LoaderCase& c, std::ostream* os) {
    *os << "index " << c.selectedLevelFromAry << (c.directPlayInGame ? ", started directly" : "");
}

class LevelsControllerTest : public LevelFixture, public ::testing::WithParamInterface<LoaderCase> {
  protected:
    LevelsControllerTest() { registerLevelTypes(); }
};

INSTANTIATE_TEST_SUITE_P(
    Choices, LevelsControllerTest,
    ::testing::Values(
        // Level 1 (Theme1) and level 2 (Theme2) are the first root of their scenes.
        LoaderCase{0, false, {true, true, true, true, true}, {true, false, false, false, false}},
        // Level 10 is the fifth root of Theme2.
        LoaderCase{4, false, {true, false, false, false, false}, {false, false, false, false, true}},
        LoaderCase{2, false, {false, false, false, false, false}, {false, false, true, false, false}},
        // Started directly: whatever the choice, the scene stays as authored.
        LoaderCase{4, true, {true, false, true, false, false}, {true, false, true, false, false}}));

TEST_P(LevelsControllerTest, SwitchesOnOnlyTheChosenLevel) {
    const LoaderCase& c = GetParam();
    gamePlayHandler::selectedLevelFromAry = c.selectedLevelFromAry;
    gamePlayHandler::directPlayInGame = c.directPlayInGame;
    sc::SceneObject* loader = runtime.createObject("Levels");
    auto* levels = loader->AddComponent<levelsController>();
    for (std::size_t i = 0; i < c.authored.size(); ++i) {
        sc::SceneObject* root = runtime.createObject("Level" + std::to_string(i + 1));
        root->SetActive(c.authored[i]);
        levels->levels.emplace_back(root);
    }
    run(0.02f);
    for (std::size_t i = 0; i < c.expected.size(); ++i)
        EXPECT_EQ(levels->levels[i]->activeSelf(), c.expected[i]) << "level root " << i;
    EXPECT_EQ(logged("levelsController start selectedLevelFrmAry=" + std::to_string(c.selectedLevelFromAry)),
              !c.directPlayInGame);
}

}  // namespace
