#pragma once
// A fixture for tests that run the program on one level with the built-in driver and read the
// world it dumps at the end. Each test has its own folder, since ctest runs them side by side.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/ProgramRunner.h"

namespace sc::test {

class DumpedRunFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        dir = std::filesystem::temp_directory_path() / ("sc_" + name + "_" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The headless program with the driver on `level`, for at most `seconds` of game time; `extra`
    // goes on the command line after the rest.
    ProgramResult play(int level, int truck, int seconds = 400, const std::string& content = SC_CONTENT_DIR,
                       const std::vector<std::string>& extra = {}) {
        std::vector<std::string> args{"--headless",
                                      "--content",
                                      content,
                                      "--level",
                                      std::to_string(level),
                                      "--truck",
                                      std::to_string(truck),
                                      "--autoplay",
                                      "--data-dir",
                                      (dir / "data").string(),
                                      "--seconds",
                                      std::to_string(seconds),
                                      "--dump",
                                      (dir / "world.json").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return runProgram(dir, args);
    }

    // The dumped object at `path`, or null.
    const nlohmann::json* object(const std::string& path) {
        if (world.is_null()) world = nlohmann::json::parse(std::ifstream(dir / "world.json"));
        for (const nlohmann::json& o : world["objects"]) {
            if (o["path"] == path) return &o;
        }
        return nullptr;
    }

    // The dumped component of `type` on `o`, or null.
    static const nlohmann::json* component(const nlohmann::json& o, const std::string& type) {
        for (const nlohmann::json& c : o["components"]) {
            if (c["type"] == type) return &c;
        }
        return nullptr;
    }

    nlohmann::json world;
    std::filesystem::path dir;
};

}  // namespace sc::test
