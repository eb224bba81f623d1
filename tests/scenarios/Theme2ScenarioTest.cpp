// The five levels of the second theme played through headless by the built-in driver, each run a
// child process of its own (ctest runs them side by side), with the first truck and the beam truck.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/app/ProgramRunner.h"

namespace {

namespace fs = std::filesystem;

struct Run {
    int level;
    int truck;
};

class Theme2ScenarioTest : public ::testing::TestWithParam<Run> {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("sc_theme2_level" + std::to_string(GetParam().level) + "_truck" +
                                           std::to_string(GetParam().truck));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    sc::test::ProgramResult play() {
        return sc::test::runProgram(
            dir, {"--headless", "--content", SC_CONTENT_DIR, "--level", std::to_string(GetParam().level),
                  "--truck", std::to_string(GetParam().truck), "--autoplay", "--data-dir",
                  (dir / "data").string(), "--seconds", "400"});
    }

    fs::path dir;
};

TEST_P(Theme2ScenarioTest, DriverFinishesTheLevel) {
    const sc::test::ProgramResult r = play();
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    const std::regex complete("level=" + std::to_string(GetParam().level) +
                              R"( result=complete stars=[0-3] timeLeft=\d+\.\d coins=\d+\n)");
    EXPECT_TRUE(std::regex_match(r.out, complete)) << r.out;
    EXPECT_NE(
        r.err.find("levelsController start selectedLevelFrmAry=" + std::to_string(GetParam().level / 2 - 1)),
        std::string::npos);
    EXPECT_NE(r.err.find("destination triggered"), std::string::npos);
    EXPECT_NE(r.err.find("car savePoint collision..."), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Levels, Theme2ScenarioTest,
                         ::testing::Values(Run{2, 0}, Run{2, 3}, Run{4, 0}, Run{4, 3}, Run{6, 0}, Run{6, 3},
                                           Run{8, 0}, Run{8, 3}, Run{10, 0}, Run{10, 3}),
                         [](const ::testing::TestParamInfo<Run>& info) {
                             return "Level" + std::to_string(info.param.level) + "Truck" +
                                    std::to_string(info.param.truck);
                         });

}  // namespace
