// The first level played through headless by the built-in driver, as a child process: the result
// line, the exit code, and the progress left in the data folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "platform/storage/PrefsStore.h"
#include "tests/app/ProgramRunner.h"

namespace {

namespace fs = std::filesystem;

class AutoplayScenarioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("sc_autoplay_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
               "_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    sc::test::ProgramResult play(const std::string& level, const std::string& truck,
                                 const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args{
            "--headless", "--content",  SC_CONTENT_DIR,          "--level",   level, "--truck", truck,
            "--autoplay", "--data-dir", (dir / "data").string(), "--seconds", "400"};
        args.insert(args.end(), extra.begin(), extra.end());
        return sc::test::runProgram(dir, args);
    }

    // The stored progress, read back the way the next start of the game reads it.
    int stored(const std::string& key) const {
        return sc::PrefsStore::open((dir / "data").string(), sc::OpenMode::ReadOnly)->getInt(key, -1);
    }

    fs::path dir;
};

// "level=1 result=complete stars=S timeLeft=T coins=C" and nothing else on the standard output.
const std::regex kCompleteLine(R"(level=1 result=complete stars=([0-3]) timeLeft=(\d+\.\d) coins=1000\n)");

TEST_F(AutoplayScenarioTest, FirstTruckFinishesLevelOneAndTheProgressIsStored) {
    const sc::test::ProgramResult r = play("1", "0");
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    std::smatch m;
    ASSERT_TRUE(std::regex_match(r.out, m, kCompleteLine)) << r.out;
    // A clean run with truck 0 leaves most of the 90 s: at least two stars.
    EXPECT_GE(std::stoi(m[1]), 2);
    EXPECT_GT(std::stod(m[2]), 30.0);
    EXPECT_LT(std::stod(m[2]), 90.0);
    EXPECT_NE(r.err.find("destination triggered"), std::string::npos);
    EXPECT_EQ(r.err.find("crashTruck"), std::string::npos);

    EXPECT_EQ(stored("LEVELSUNLOCK"), 2);
    EXPECT_EQ(stored("STORECOINS"), 1000);
    EXPECT_EQ(stored("HelpDone"), 1);  // the driver went through the three first-time hints
}

class EveryTruckTest : public AutoplayScenarioTest, public ::testing::WithParamInterface<const char*> {};

// Truck 3 fires beams (and its level timer stands still while they are chosen).
TEST_P(EveryTruckTest, FinishesLevelOneAndAlsoAfterAFallAndAResume) {
    const sc::test::ProgramResult clean = play("1", GetParam());
    ASSERT_EQ(clean.exitCode, 0) << clean.out << clean.err;
    EXPECT_TRUE(std::regex_match(clean.out, kCompleteLine)) << clean.out;
    EXPECT_EQ(clean.err.find("crashTruck"), std::string::npos);

    const sc::test::ProgramResult fall = play("1", GetParam(), {"--autoplay-fall"});
    ASSERT_EQ(fall.exitCode, 0) << fall.out << fall.err;
    EXPECT_TRUE(std::regex_match(fall.out, kCompleteLine)) << fall.out;
    EXPECT_NE(fall.err.find("checkPlayerNCrash"), std::string::npos);
    EXPECT_NE(fall.err.find("gamePlayHander resumeLevel selectedCarIndex=" + std::string(GetParam())),
              std::string::npos);
    EXPECT_EQ(stored("LEVELSUNLOCK"), 2);
    EXPECT_EQ(stored("STORECOINS"), 2000);  // both runs paid
}

INSTANTIATE_TEST_SUITE_P(Trucks, EveryTruckTest, ::testing::Values("1", "2", "3", "4"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string("Truck") + info.param;
                         });

TEST_F(AutoplayScenarioTest, FallAfterTheSavePointCostsTimeAndStars) {
    const sc::test::ProgramResult r = play("1", "0", {"--autoplay-fall"});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    std::smatch m;
    ASSERT_TRUE(std::regex_match(r.out, m, kCompleteLine)) << r.out;
    EXPECT_NE(r.err.find("car savePoint collision..."), std::string::npos);
    EXPECT_NE(r.err.find("checkPlayerNCrash"), std::string::npos);
    EXPECT_NE(r.err.find("watched Video done resume game"), std::string::npos);
    EXPECT_NE(r.err.find("gamePlayHander resumeLevel selectedCarIndex=0"), std::string::npos);
    // The crash screen waits 3 s and the video lasts 5 s, while the level time runs on.
    EXPECT_LT(std::stod(m[2]), 63.0);
    EXPECT_LE(std::stoi(m[1]), 2);
    EXPECT_EQ(stored("LEVELSUNLOCK"), 2);
}

TEST_F(AutoplayScenarioTest, SecondRunOfLevelOneKeepsTheUnlockAndPaysAgain) {
    ASSERT_EQ(play("1", "0").exitCode, 0);
    const sc::test::ProgramResult again = play("1", "0");
    ASSERT_EQ(again.exitCode, 0) << again.out << again.err;
    EXPECT_EQ(stored("LEVELSUNLOCK"), 2);
    EXPECT_EQ(stored("STORECOINS"), 2000);
}

TEST_F(AutoplayScenarioTest, DirectStartHasTheBootManagersTheRunStateAndTheChosenTruck) {
    const fs::path dump = dir / "world.json";
    const sc::test::ProgramResult r =
        sc::test::runProgram(dir, {"--headless", "--content", SC_CONTENT_DIR, "--level", "1", "--truck", "3",
                                   "--frames", "40", "--dump", dump.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;  // no autoplay, no result line
    const nlohmann::json world = nlohmann::json::parse(sc::test::readText(dump));
    EXPECT_EQ(world["scene"], "Theme1");
    std::vector<std::string> roots;
    for (const auto& o : world["objects"]) {
        const std::string path = o["path"];
        if (path.find('/') == std::string::npos) roots.push_back(path);
    }
    for (const char* name : {"AdManager", "SoundChannels", "Main Camera", "Level1", "Truck3"})
        EXPECT_NE(std::find(roots.begin(), roots.end(), name), roots.end()) << name;
    const auto& state = world["classState"];
    EXPECT_EQ(state["gamePlayHandler.selectedLevelIndex"], 1);
    EXPECT_EQ(state["gamePlayHandler.selectedCarIndex"], 3);
    EXPECT_EQ(state["gamePlayHandler.selectedLevelFromAry"], 0);
}

// The first hint lifts the drive buttons above its overlay (2 s in, frame 70); pressing the scene's
// drive button there dismisses the hint and drives the truck.
TEST_F(AutoplayScenarioTest, TheSceneDriveButtonAnswersTheFirstHintAndDrives) {
    const fs::path timeline = dir / "drive.txt";
    {
        std::ofstream out(timeline);
        out << "80 ui-press \"Canvas/HelpOverlay/MoveFront\"\n";
    }
    const fs::path dump = dir / "world.json";
    const sc::test::ProgramResult r = sc::test::runProgram(
        dir, {"--headless", "--content", SC_CONTENT_DIR, "--level", "1", "--input", timeline.string(),
              "--frames", "140", "--dump", dump.string(), "--data-dir", (dir / "data").string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("showHelp helpState=1"), std::string::npos);
    const nlohmann::json world = nlohmann::json::parse(sc::test::readText(dump));
    std::map<std::string, nlohmann::json> byPath;
    for (const auto& o : world["objects"])
        byPath[o["path"].get<std::string>()] = o;
    ASSERT_TRUE(byPath.count("Truck0"));
    EXPECT_GT(byPath["Truck0"]["position"][0].get<float>(), 0.0f);  // created at x = -4.41
    EXPECT_FALSE(byPath["Canvas/HelpOverlay"]["active"].get<bool>());
    EXPECT_TRUE(byPath.count("Canvas/Buttons/MoveFront"));  // back in its place
}

}  // namespace
