// The test arena (tests/fixtures/arena, made by scripts/make_arena.py): one short level holding one
// enemy of each kind, played headless by the built-in driver with the first truck and the beam truck.
// The arena's scene stands in for Theme1 in a copy of the real content, so the real templates are used.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "DumpedRunFixture.h"

namespace {

namespace fs = std::filesystem;

struct Enemy {
    const char* path;
    const char* controller;
};

// Every enemy of the arena and the component that says whether it is down. The gun turret is
// the first fight after the start; the spaceship is fought on the move, the guns turned up at it.
const std::vector<Enemy> kDestroyedEnemies = {
    {"Level1/GunTurret", "staticEnemy1Controller"},
    {"Level1/JunkCar", "JunkCarController"},
    {"Level1/GunCarrier", "enemy1Controller"},
    {"Level1/BeamTurret", "staticEnemy2Controller"},
    {"Level1/Robo", "roboController"},
    {"Level1/OppTruck", "OppTruckController"},
    {"Level1/SpaceShip", "spaceShipController"},
    {"Level1/BigRoboStand/BigRobo", "bigRoboController"},
};

class ArenaScenarioTest : public sc::test::DumpedRunFixture, public ::testing::WithParamInterface<int> {
  protected:
    // A copy of the real content with the arena's project and scene in place of Theme1's.
    void SetUp() override {
        DumpedRunFixture::SetUp();
        fs::copy(SC_CONTENT_DIR, dir / "content", fs::copy_options::recursive);
        const fs::path arena = SC_ARENA_DIR;
        fs::copy_file(arena / "project.json", dir / "content" / "project.json",
                      fs::copy_options::overwrite_existing);
        fs::copy_file(arena / "scenes" / "Theme1.json", dir / "content" / "scenes" / "Theme1.json",
                      fs::copy_options::overwrite_existing);
    }
};

TEST_P(ArenaScenarioTest, DriverBeatsEveryEnemy) {
    const sc::test::ProgramResult r = play(1, GetParam(), 300, (dir / "content").string());
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_TRUE(std::regex_match(
        r.out, std::regex(R"(level=1 result=complete stars=[0-3] timeLeft=\d+\.\d coins=\d+\n)")))
        << r.out;
    EXPECT_NE(r.err.find("car savePoint collision..."), std::string::npos);

    for (const Enemy& e : kDestroyedEnemies) {
        const nlohmann::json* o = object(e.path);
        ASSERT_NE(o, nullptr) << e.path;
        const nlohmann::json* c = component(*o, e.controller);
        ASSERT_NE(c, nullptr) << e.path;
        EXPECT_EQ((*c)["Health"].get<float>(), 0.0f) << e.path;
        if (c->contains("isDestroyed")) {
            EXPECT_TRUE((*c)["isDestroyed"].get<bool>()) << e.path;
        }
    }

    // The ship was woken by its trigger before it came down.
    const nlohmann::json* ship = object("Level1/SpaceShip");
    ASSERT_NE(ship, nullptr);
    EXPECT_TRUE((*component(*ship, "spaceShipController"))["isEnableAction"].get<bool>());
    EXPECT_EQ(component(*ship, "movingShip"), nullptr) << "a ship shot down no longer flies";

    const nlohmann::json* cameraChange = object("Level1/CameraChange");
    ASSERT_NE(cameraChange, nullptr);
    EXPECT_FALSE((*cameraChange)["active"].get<bool>()) << "the camera change was never passed";
}

INSTANTIATE_TEST_SUITE_P(Trucks, ArenaScenarioTest, ::testing::Values(0, 3),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Truck" + std::to_string(info.param);
                         });

}  // namespace
