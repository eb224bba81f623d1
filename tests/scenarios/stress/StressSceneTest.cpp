// Sixty seconds of game time under load: 2,000 shots in flight, 200 enemies, 500 debris bodies.
// The run must log no error, throw nothing and keep the number of live objects flat once the
// shots have reached their working level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/gameplay/playerBullet.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/physics2d/Physics2DWorld.h"
#include "platform/physics3d/Physics3DWorld.h"
#include "tests/scenarios/stress/StressScene.h"

namespace game::stress {
namespace {

constexpr int kWarmUpFrames = 175;  // 5 s: every kind of shot has lived and expired at least once

class StressSceneTest : public ::testing::Test {
  protected:
    StressSceneTest() {
        sc::log::setCapture([this](sc::LogLevel level, std::string_view line) {
            if (level == sc::LogLevel::Error) errors.emplace_back(line);
        });
    }
    ~StressSceneTest() override { sc::log::setCapture(nullptr); }

    std::vector<std::string> errors;
};

TEST_F(StressSceneTest, SixtySecondsUnderLoadStayCleanAndFlat) {
    StressScene scene;
    sc::Runtime& runtime = scene.runtime();
    EXPECT_GE(sc::Physics3DWorld::of(runtime).bodyCount(), 500u);

    std::size_t warmCount = 0;
    std::size_t highest = 0;
    std::size_t fewestShots = SIZE_MAX;
    ASSERT_NO_THROW({
        for (int frame = 1; frame < StressScene::kFrames; ++frame) {
            scene.frame();
            if (frame == kWarmUpFrames) warmCount = sc::Object::liveCount();
            if (frame >= kWarmUpFrames) {
                highest = std::max(highest, sc::Object::liveCount());
                fewestShots = std::min(
                    fewestShots, scene.spawner().playerShotsAlive() + scene.spawner().enemyShotsAlive());
            }
        }
    });
    const std::size_t endCount = sc::Object::liveCount();

    EXPECT_TRUE(errors.empty()) << errors.size() << " error lines, the first: " << errors.front();
    // Shots come and go by the thousand every second; the live objects may only drift by what
    // the fights leave behind (wrecks, their 3D parts), a few per cent.
    EXPECT_LT(endCount, warmCount + warmCount / 20)
        << "after warm-up " << warmCount << ", at the end " << endCount;
    EXPECT_LT(highest, warmCount + warmCount / 10)
        << "after warm-up " << warmCount << ", highest " << highest;
    // The load really stood: the spawner kept its shots in the air all along.
    EXPECT_GT(fewestShots, 1800u);
    EXPECT_GT(scene.spawner().shotsSpawned(), 50'000);
    EXPECT_GE(scene.spawner().blasts(), 25);
    std::vector<playerBullet*> shots;
    runtime.FindObjectsOfType(shots, true);
    EXPECT_GT(shots.size(), 900u);
}

}  // namespace
}  // namespace game::stress
