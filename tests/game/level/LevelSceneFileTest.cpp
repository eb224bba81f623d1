// Level content names these components and their fields in scene files; a theme scene in
// miniature loads and plays as written.
#include <gtest/gtest.h>

#include "../../platform/core/ContentFixture.h"
#include "game/enemies/EnemiesTypes.h"
#include "game/enemies/cratesController.h"
#include "game/enemies/oilTanker.h"
#include "game/gameplay/GameplayTypes.h"
#include "game/gameplay/gamePlayHandler.h"
#include "game/level/LevelTypes.h"
#include "game/level/levelsController.h"
#include "game/level/movingShip.h"
#include "game/level/transPathTrigger.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Runtime.h"
#include "platform/physics2d/Physics2DTypes.h"
#include "platform/physics3d/Physics3DTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiTypes.h"

using namespace game;

namespace {

// Loads a two-level theme scene from JSON and checks it in two stages. Straight after the load,
// references, numbers, vectors and layer names must have reached the component fields. Then a
// single frame lets levelsController trade Level2 for the chosen Level4, whose trigger and ship
// must already act in that frame. The component types have to be registered before the load, and
// the level choice is static, so class state is reset before and after.
constexpr const char* kProject = R"({"tags": ["Player", "Path", "crates", "oilTank"],
    "layers": ["Default", "", "", "", "", "", "", "", "Enemy"], "scenes": ["Theme2"]})";

// References are paths from a root object, such as Level2/Crates/A. Level4 is authored inactive
// and Level2 active, so the test can only pass if the loader flips both.
constexpr const char* kTheme = R"({"objects": [
  {"name": "Levels", "components": [{"type": "levelsController",
     "levels": [{"ref": "Level2"}, {"ref": "Level4"}]}]},
  {"name": "Level2", "children": [
     {"name": "Crates", "tag": "crates", "position": [12, 1, 0],
      "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "BoxCollider2D"},
                     {"type": "cratesController", "Health": 30,
                      "crates": [{"ref": "Level2/Crates/A"}, {"ref": "Level2/Crates/B"}]}],
      "children": [{"name": "A"}, {"name": "B", "position": [0, 1, 0]}]},
     {"name": "Tanker", "tag": "oilTank",
      "components": [{"type": "oilTanker", "m_TankMask": ["Enemy"], "center": [0, 1, 0],
                      "size": [6, 2, 2], "Health": 12, "maxHealth": 12}]}]},
  {"name": "Level4", "active": false, "children": [
     {"name": "Gate", "components": [{"type": "MeshRenderer"},
        {"type": "BoxCollider2D", "isTrigger": true},
        {"type": "transPathTrigger", "Rays": {"ref": "Level4/Rays"}, "Path": {"ref": "Level4/Hidden"}}]},
     {"name": "Rays"}, {"name": "Hidden"},
     {"name": "Ship", "position": [0, 20, 3],
      "components": [{"type": "movingShip", "horizontalSpeed": 0.1, "verticalSpeed": 1.5,
                      "amplitude": 2, "posY": 20}]}]}]})";

TEST(LevelSceneFileTest, ThemeSceneLoadsItsFieldsAndSwitchesToTheChosenLevel) {
    sc::registerPhysics2DTypes();
    sc::registerPhysics3DTypes();
    sc::registerRenderTypes();
    sc::registerUiTypes();
    sc::registerTweenTypes();
    sc::registerAudioTypes();
    registerGameplayTypes();
    registerEnemiesTypes();
    registerLevelTypes();
    sc::Registry::resetClassState();
    // This is an index into the "levels" list of the scene, not a level number: 0 would keep
    // Level2, 1 picks Level4. It is set after the reset and before the scene runs.
    gamePlayHandler::selectedLevelFromAry = 1;

    sc::test::ContentFixture files(kProject);
    files.scene("Theme2", kTheme);
    sc::Runtime runtime({files.dir()});
    runtime.loadSceneNow("Theme2");

    // The loaded fields are checked before any frame runs, while Level2 is still the active level.
    auto* crates = runtime.Find("Level2/Crates")->GetComponent<cratesController>();
    ASSERT_EQ(crates->crates.size(), 2u);
    EXPECT_EQ(crates->crates[1].get(), runtime.Find("Level2/Crates/B"));
    EXPECT_EQ(crates->Health, 30);
    auto* tanker = runtime.Find("Level2/Tanker")->GetComponent<oilTanker>();
    EXPECT_EQ(tanker->size, sc::Vec3(6, 2, 2));
    EXPECT_EQ(tanker->maxHealth, 12);
    // The mask is written by layer name; "Enemy" stands at index 8 of the project's layer list,
    // counting "Default" as 0.
    EXPECT_TRUE(tanker->m_TankMask.contains(8));

    runtime.frame(0.02f);
    EXPECT_FALSE(runtime.Find("Level2")->activeSelf());
    EXPECT_TRUE(runtime.Find("Level4")->activeSelf());
    // The chosen level came to life in the same frame: its trigger hid the path, and its ship
    // took the frame's physics step.
    EXPECT_FALSE(runtime.Find("Level4/Hidden")->activeSelf());
    EXPECT_EQ(runtime.Find("Level4/Rays")->transform().localScale(), sc::Vec3(0, 0, 0));
    auto* ship = runtime.Find("Level4/Ship")->GetComponent<movingShip>();
    EXPECT_FLOAT_EQ(ship->amplitude, 2);
    // horizontalSpeed counts per physics step, not per second: one step moves the ship from 0 to
    // 0.1, where a speed per second would give 0.002.
    EXPECT_NEAR(ship->transform().position().x, 0.1f, 1e-4f);
    EXPECT_FLOAT_EQ(ship->transform().position().z, 3);
    sc::Registry::resetClassState();
}

}  // namespace
