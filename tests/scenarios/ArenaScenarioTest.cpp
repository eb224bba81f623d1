// The test arena (tests/fixtures/arena, made by scripts/make_arena.py): one short level holding one
// enemy of each kind, played headless by the built-in driver with the first truck and the beam truck.
// The arena's scene stands in for Theme1 in a copy of the real content, so the real templates are used.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/ProgramRunner.h"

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

const nlohmann::json* component(const nlohmann::json& o, const std::string& type) {
    for (const nlohmann::json& c : o["components"]) {
        if (c["type"] == type) return &c;
    }
    return nullptr;
}

class ArenaScenarioTest : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("sc_arena_truck" + std::to_string(GetParam()) + "_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        fs::copy(SC_CONTENT_DIR, dir / "content", fs::copy_options::recursive);
        const fs::path arena = SC_ARENA_DIR;
        fs::copy_file(arena / "project.json", dir / "content" / "project.json",
                      fs::copy_options::overwrite_existing);
        fs::copy_file(arena / "scenes" / "Theme1.json", dir / "content" / "scenes" / "Theme1.json",
                      fs::copy_options::overwrite_existing);
    }
    void TearDown() override { fs::remove_all(dir); }

    const nlohmann::json* object(const std::string& path) {
        if (world.is_null()) world = nlohmann::json::parse(std::ifstream(dir / "world.json"));
        for (const nlohmann::json& o : world["objects"]) {
            if (o["path"] == path) return &o;
        }
        return nullptr;
    }

    nlohmann::json world;
    fs::path dir;
};

TEST_P(ArenaScenarioTest, DriverBeatsEveryEnemy) {
    const int truck = GetParam();
    const sc::test::ProgramResult r = sc::test::runProgram(
        dir, {"--headless", "--content", (dir / "content").string(), "--level", "1", "--truck",
              std::to_string(truck), "--autoplay", "--data-dir", (dir / "data").string(), "--seconds", "300",
              "--dump", (dir / "world.json").string()});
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
