// The demo scene headless: the keyboard axis drives its truck inside the lane, and the input
// timeline's button commands reach its UI (an unknown path is an error, not a stop).
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "ProgramRunner.h"

using namespace sc::test;

namespace {

float truckX(const std::filesystem::path& dump) {
    const nlohmann::json world = nlohmann::json::parse(readText(dump));
    for (const auto& object : world["objects"]) {
        if (object["path"] == "Truck") return object["position"][0].get<float>();
    }
    ADD_FAILURE() << "no Truck in the dump";
    return 0;
}

TEST(DemoSceneTest, RightArrowDrivesTheTruckUntilTheEndOfTheLane) {
    const std::filesystem::path work =
        std::filesystem::temp_directory_path() / ("sc-demo-scene-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(work);
    std::ofstream(work / "drive.txt") << "0 key-down right\n"
                                         "35 key-up right\n"
                                         "36 ui-click \"Canvas/Locked\"\n"
                                         "37 ui-click \"Canvas/Nowhere\"\n";
    ProgramResult r = runProgram(work, {"--headless", "--content", SC_CONTENT_DIR, "--scene", "Demo",
                                        "--frames", "40", "--input", "drive.txt", "--dump", "short.json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("ui command: no object \"Canvas/Nowhere\""), std::string::npos) << r.err;
    const float x = truckX(work / "short.json");
    EXPECT_GT(x, 4.0f);  // 7 units per second at full axis, for about a second
    EXPECT_LT(x, 8.0f);

    std::ofstream(work / "far.txt") << "0 key-down right\n";
    r = runProgram(work, {"--headless", "--content", SC_CONTENT_DIR, "--scene", "Demo", "--frames", "140",
                          "--input", "far.txt", "--dump", "far.json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_FLOAT_EQ(truckX(work / "far.json"), 12.0f);
    std::filesystem::remove_all(work);
}

}  // namespace
