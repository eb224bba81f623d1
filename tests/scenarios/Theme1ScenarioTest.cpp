// The first theme's later levels (3, 5, 7, 9) played through headless by the built-in driver, each
// run a child process of its own (ctest runs them side by side), with the first truck and the beam truck.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "DumpedRunFixture.h"

namespace {

struct Run {
    int level;
    int truck;
};

// An object of the level and whether it is active once the level is done: a trigger that switches
// itself off when the truck passes, or a piece that a trigger switched on.
struct Piece {
    const char* path;
    bool active;
};

std::vector<Piece> piecesOf(int level) {
    switch (level) {
        case 5:
            return {{"CamBackStart", false}};
        case 7:
            return {{"PathTrigger", false}, {"HiddenPath", true}};
        case 9:
            return {{"BridgeMount/Bridge/StartTrigger", false}, {"CameraChange", false}};
        default:
            return {};
    }
}

class Theme1ScenarioTest : public sc::test::DumpedRunFixture, public ::testing::WithParamInterface<Run> {};

TEST_P(Theme1ScenarioTest, DriverFinishesTheLevel) {
    const int level = GetParam().level;
    const sc::test::ProgramResult r = play(level, GetParam().truck);
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    const std::regex complete("level=" + std::to_string(level) +
                              R"( result=complete stars=([0-3]) timeLeft=(\d+\.\d) coins=\d+\n)");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(r.out, m, complete)) << r.out;
    if (GetParam().truck == 0) {
        // A clean drive with the first truck keeps a star at least but does not leave the whole clock
        // (the beam truck's clock stands still while it fires, so only the first truck says this).
        EXPECT_GE(std::stoi(m[1]), 1);
        EXPECT_LT(std::stod(m[2]), 110.0);
        // The difficulty curve: three stars early on, two from level 5, two on the last levels too.
        EXPECT_EQ(std::stoi(m[1]), level == 3 ? 3 : 2);
    }
    // Odd level n is entry n / 2 of the first theme's level list.
    EXPECT_NE(r.err.find("levelsController start selectedLevelFrmAry=" + std::to_string(level / 2)),
              std::string::npos);
    EXPECT_NE(r.err.find("destination triggered"), std::string::npos);
    EXPECT_NE(r.err.find("car savePoint collision..."), std::string::npos);
    const nlohmann::json* chosen = object("Level" + std::to_string(level));
    ASSERT_NE(chosen, nullptr);
    EXPECT_TRUE((*chosen)["active"].get<bool>());
    const nlohmann::json* first = object("Level1");
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE((*first)["active"].get<bool>()) << "level 1 drawn under level " << level;
    for (const Piece& piece : piecesOf(level)) {
        const nlohmann::json* o = object("Level" + std::to_string(level) + "/" + piece.path);
        ASSERT_NE(o, nullptr) << piece.path;
        EXPECT_EQ((*o)["active"].get<bool>(), piece.active) << piece.path;
    }
}

// Levels 3 and 6 have a gap (and guns) before their first save point. A player who creeps along
// (the drive button in short presses, the guns held) crashes there (level 3: into the gap; level 6:
// under the turret's fire), and with no save point behind there is no resume: the level fail
// screen opens.
class EarlyGapScenarioTest : public sc::test::DumpedRunFixture, public ::testing::WithParamInterface<int> {};

TEST_P(EarlyGapScenarioTest, ACrashBeforeTheFirstSavePointOpensTheLevelFailScreen) {
    const std::filesystem::path timeline = dir / "creep.txt";
    {
        std::ofstream out(timeline);
        out << "0 ui-press \"Canvas/Buttons/Fire\"\n";
        for (int frame = 10; frame < 35 * 80; frame += 45)
            out << frame << " ui-press \"Canvas/Buttons/MoveFront\"\n"
                << frame + 20 << " ui-release \"Canvas/Buttons/MoveFront\"\n";
    }
    const sc::test::ProgramResult r = sc::test::runProgram(
        dir, {"--headless", "--content", SC_CONTENT_DIR, "--level", std::to_string(GetParam()), "--input",
              timeline.string(), "--data-dir", (dir / "data").string(), "--seconds", "90", "--dump",
              (dir / "world.json").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("checkPlayerNCrash"), std::string::npos) << "no crash";
    EXPECT_EQ(r.err.find("car savePoint collision..."), std::string::npos) << "a save point came first";
    const nlohmann::json* fail = object("Canvas/LevelFail");
    ASSERT_NE(fail, nullptr);
    EXPECT_TRUE((*fail)["active"].get<bool>());
    const nlohmann::json* crash = object("Canvas/Crash");
    ASSERT_NE(crash, nullptr);
    EXPECT_FALSE((*crash)["active"].get<bool>()) << "the resume offer came up without a save point";
}

INSTANTIATE_TEST_SUITE_P(Levels, EarlyGapScenarioTest, ::testing::Values(3, 6),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

INSTANTIATE_TEST_SUITE_P(Levels, Theme1ScenarioTest,
                         ::testing::Values(Run{3, 0}, Run{3, 3}, Run{5, 0}, Run{5, 3}, Run{7, 0}, Run{7, 3},
                                           Run{9, 0}, Run{9, 3}),
                         [](const ::testing::TestParamInfo<Run>& info) {
                             return "Level" + std::to_string(info.param.level) + "Truck" +
                                    std::to_string(info.param.truck);
                         });

}  // namespace
