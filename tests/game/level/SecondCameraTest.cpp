// The second camera of the boss levels, as the theme scenes ship it: switched on by the camera
// change trigger, it follows the truck made at run time.
#include <gtest/gtest.h>

#include <string>

#include "game/GameTypes.h"
#include "game/gameplay/gamePlayHandler.h"
#include "game/level/LevelChoice.h"
#include "platform/core/Reflection.h"
#include "platform/core/Runtime.h"

namespace game::test {
namespace {

// Loads the real theme scene of a boss level, puts the truck on the camera change trigger and
// checks that the second camera wakes and then moves as far as the truck does. The level choice
// must be made before the scene loads, and a few frames must pass before the truck is looked up.
// Class state is static, so it is reset on both sides of each case.
class SecondCameraTest : public ::testing::TestWithParam<int> {
  protected:
    SecondCameraTest() {
        registerGameTypes();
        sc::Registry::resetClassState();
    }
    ~SecondCameraTest() override { sc::Registry::resetClassState(); }

    void run(float seconds) {
        // Adding 0.5 rounds to the nearest frame count, so a quotient such as 4.9999 still gives 5
        // frames.
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i)
            runtime.frame(0.02f);
    }
    // Teleports the truck, wheels and all, to (x, y).
    static void place(sc::SceneObject& truck, float x, float y) {
        const sc::Vec3 at = truck.transform().position();
        truck.transform().setPosition(sc::Vec3(x, y, at.z));
    }

    sc::Runtime runtime{sc::RuntimeOptions{SC_CONTENT_DIR}};
};

TEST_P(SecondCameraTest, FollowsTheTruckOnceTheCameraChangeIsPassed) {
    const int number = GetParam();
    LevelChoice::select(number, 0);
    runtime.loadSceneNow(LevelChoice::themeSceneFor(number));
    run(0.1f);
    gamePlayHandler* level = gamePlayHandler::Instance();
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->camera2 && level->playerCar);
    sc::SceneObject* change = runtime.Find("Level" + std::to_string(number) + "/CameraChange");
    ASSERT_NE(change, nullptr);
    const sc::Vec3 trigger = change->transform().position();

    place(*level->playerCar, trigger.x, trigger.y);
    run(0.5f);
    ASSERT_TRUE(level->camera2->activeSelf()) << "the truck passed the camera change";
    const sc::Vec3 truckBefore = level->playerCar->transform().position();
    // Both starting points are taken half a second after the switch, so the comparison covers only
    // the move that follows.
    const sc::Vec3 cameraBefore = level->camera2->transform().position();

    place(*level->playerCar, truckBefore.x + 15, truckBefore.y);
    run(2);
    const sc::Vec3 moved = level->playerCar->transform().position() - truckBefore;
    const sc::Vec3 followed = level->camera2->transform().position() - cameraBefore;
    // Makes sure the truck really moved; otherwise a motionless camera would pass the checks
    // below.
    ASSERT_GT(moved.x, 14);
    // Distances travelled are compared, not positions, so the camera's own offset from the truck
    // does not matter.
    EXPECT_NEAR(followed.x, moved.x, 1);
    EXPECT_NEAR(followed.y, moved.y, 1);
    EXPECT_LT(level->camera2->transform().position().z, level->playerCar->transform().position().z - 10)
        << "it looks at the truck from the viewer's side";
}

INSTANTIATE_TEST_SUITE_P(BossLevels, SecondCameraTest, ::testing::Values(9, 10),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // Names each case after its level, such as Level9, instead of its
                             // index.
                             return "Level" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace game::test
