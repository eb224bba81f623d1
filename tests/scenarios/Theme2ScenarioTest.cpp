// The five levels of the second theme played through headless by the built-in driver, each run a
// child process of its own (ctest runs them side by side), with the first truck and the beam truck;
// and the ferry of the levels that have one (the first theme's level 7 among them) with every truck.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "DumpedRunFixture.h"

namespace {

struct Run {
    int level;
    int truck;
};

using Theme2Run = sc::test::DumpedRunFixture;

class Theme2ScenarioTest : public Theme2Run, public ::testing::WithParamInterface<Run> {};

TEST_P(Theme2ScenarioTest, DriverFinishesTheLevel) {
    const sc::test::ProgramResult r = play(GetParam().level, GetParam().truck);
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    const std::regex complete("level=" + std::to_string(GetParam().level) +
                              R"( result=complete stars=([0-3]) timeLeft=(\d+\.\d) coins=\d+\n)");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(r.out, m, complete)) << r.out;
    if (GetParam().truck == 0) {
        // A clean drive with the first truck uses a good part of the clock but keeps two stars at least
        // (the beam truck's clock stands still while it fires, so only the first truck says this).
        EXPECT_GE(std::stoi(m[1]), 2);
        EXPECT_LT(std::stod(m[2]), GetParam().level == 10 ? 120.0 : 80.0);
    }
    EXPECT_NE(
        r.err.find("levelsController start selectedLevelFrmAry=" + std::to_string(GetParam().level / 2 - 1)),
        std::string::npos);
    EXPECT_NE(r.err.find("destination triggered"), std::string::npos);
    EXPECT_NE(r.err.find("car savePoint collision..."), std::string::npos);
}

// Level 10 holds every moving piece; after the run each has done its part.
TEST_F(Theme2Run, EveryMovingPieceOfLevelTenActs) {
    const sc::test::ProgramResult r = play(10, 0);
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;

    const nlohmann::json* bridgeTrigger = object("Level10/BridgeMount/Bridge/StartTrigger");
    ASSERT_NE(bridgeTrigger, nullptr);
    EXPECT_FALSE((*bridgeTrigger)["active"].get<bool>()) << "the swing bridge never started";

    const nlohmann::json* platform = object("Level10/PlatformMount/Platform");
    ASSERT_NE(platform, nullptr);
    EXPECT_GT((*platform)["position"][1].get<float>(), 0.0f) << "the lift stayed at the bottom (y -6)";

    const nlohmann::json* pathTrigger = object("Level10/PathTrigger");
    const nlohmann::json* hiddenPath = object("Level10/HiddenPath");
    ASSERT_NE(pathTrigger, nullptr);
    ASSERT_NE(hiddenPath, nullptr);
    EXPECT_FALSE((*pathTrigger)["active"].get<bool>());
    EXPECT_TRUE((*hiddenPath)["active"].get<bool>()) << "the hidden road never appeared";

    const nlohmann::json* cameraChange = object("Level10/CameraChange");
    ASSERT_NE(cameraChange, nullptr);
    EXPECT_FALSE((*cameraChange)["active"].get<bool>()) << "the camera change was never passed";
    const nlohmann::json* boss = object("Level10/BigRoboStand/BigRobo");
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE((*component(*boss, "bigRoboController"))["isDestroyed"].get<bool>());
    const nlohmann::json* camera2 = object("Camera2");
    ASSERT_NE(camera2, nullptr);
    EXPECT_FALSE((*camera2)["active"].get<bool>()) << "the view was not handed back after the boss";

    const nlohmann::json* ship = object("Level10/SpaceShip");
    ASSERT_NE(ship, nullptr);
    EXPECT_TRUE((*component(*ship, "spaceShipController"))["isEnableAction"].get<bool>());

    // The truck drove its last stretch on its own again, not as the ferry's passenger.
    EXPECT_NE(object("Truck0"), nullptr);
}

// Same options, same bytes: two runs of level 10, the first making the sounds into an empty cache
// folder and the second reading them back, leave the same world down to the last byte.
TEST_F(Theme2Run, TwoRunsOfLevelTenDumpTheSameWorld) {
    const std::filesystem::path cache = dir / "cache";
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    const sc::test::ProgramResult first = play(10, 0);
    std::filesystem::rename(dir / "world.json", dir / "first.json");
    std::filesystem::remove_all(dir / "data");
    std::filesystem::create_directories(dir / "data");
    const sc::test::ProgramResult second = play(10, 0);
    unsetenv("XDG_CACHE_HOME");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_TRUE(std::filesystem::exists(cache / "steelconvoy/sounds/music_level.clip"));
    EXPECT_EQ(second.out, first.out);
    const std::string a = sc::test::readText(dir / "first.json");
    const std::string b = sc::test::readText(dir / "world.json");
    ASSERT_GT(a.size(), 1000u);
    EXPECT_TRUE(a == b) << "the dumps differ";
}

// The ferry takes on every truck that drives onto it, on every level that has one: 20 runs, each
// with its own seed, level and truck. After the run the ferry has carried the truck and let it go.
class FerryScenarioTest : public Theme2Run, public ::testing::WithParamInterface<int> {};

TEST_P(FerryScenarioTest, TheFerryCarriesTheTruck) {
    const int seed = GetParam();
    const int level = std::array{6, 7, 10}[static_cast<std::size_t>(seed % 3)];
    const int truck = seed % 5;
    const sc::test::ProgramResult r =
        play(level, truck, 400, SC_CONTENT_DIR, {"--seed", std::to_string(seed)});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    const nlohmann::json* ferry = object("Level" + std::to_string(level) + "/Ferry");
    ASSERT_NE(ferry, nullptr);
    EXPECT_TRUE((*component(*ferry, "movingpathShip"))["isAttached"].get<bool>())
        << "level " << level << " truck " << truck << ": the truck crossed without being carried";
    EXPECT_NE(object("Truck" + std::to_string(truck)), nullptr) << "the ferry kept the truck";
}

INSTANTIATE_TEST_SUITE_P(Seeds, FerryScenarioTest, ::testing::Range(1, 21));

INSTANTIATE_TEST_SUITE_P(Levels, Theme2ScenarioTest,
                         ::testing::Values(Run{2, 0}, Run{2, 3}, Run{4, 0}, Run{4, 3}, Run{6, 0}, Run{6, 3},
                                           Run{8, 0}, Run{8, 3}, Run{10, 0}, Run{10, 3}),
                         [](const ::testing::TestParamInfo<Run>& info) {
                             return "Level" + std::to_string(info.param.level) + "Truck" +
                                    std::to_string(info.param.truck);
                         });

}  // namespace
