// The program with a progress folder that is missing, read-only, damaged or on a full disk: it
// always starts, says what it does about saving, and never loses the bytes of a damaged file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ProgramRunner.h"
#include "tests/platform/core/ContentFixture.h"
#include "tests/platform/storage/InChild.h"

using namespace sc::test;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

struct ProgressFileTest : ::testing::Test {
    ContentFixture content{R"({"scenes": ["Yard"]})"};
    fs::path work = fs::path(content.dir()) / "work";
    fs::path data = fs::path(content.dir()) / "data";

    void SetUp() override {
        content.scene("Yard", R"({"objects": [{"name": "Crate", "position": [1, 2, 0]}]})");
        fs::create_directories(work);
        // The unprivileged runs write their output here.
        fs::permissions(work, fs::perms::all);
    }
    ProgramResult run() {
        return runProgram(
            work, {"--headless", "--content", content.dir(), "--frames", "3", "--data-dir", data.string()});
    }
    std::vector<std::string> dataEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(data))
            names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Runs `body` in a child that cannot write to `lockedDir`; skips when that cannot be set up.
    void runUnprivileged(const fs::path& lockedDir, const std::function<std::string()>& body) {
        // Left by a run as root, they could not be truncated by the unprivileged child.
        fs::remove(work / "stdout.txt");
        fs::remove(work / "stderr.txt");
        const std::string report = runInChild([&] {
            const std::string dropped = becomeUnprivileged(lockedDir);
            return dropped.empty() ? body() : dropped;
        });
        if (report.rfind(kSkip, 0) == 0) GTEST_SKIP() << report;
        EXPECT_EQ(report, "");
    }
};

std::string expect(bool holds, const std::string& what) {
    return holds ? "" : what + "\n";
}

TEST_F(ProgressFileTest, AMissingDataFolderIsCreatedWithAFreshFile) {
    data /= "deeper/still";
    const ProgramResult r = run();
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_THAT(r.err, HasSubstr("created " + (data / "progress.db").string()));
    EXPECT_EQ(dataEntries(), std::vector<std::string>{"progress.db"});
}

TEST_F(ProgressFileTest, AReadOnlyDataFolderRunsWithoutSaving) {
    ASSERT_EQ(run().exitCode, 0);
    const std::string before = readText(data / "progress.db");
    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    runUnprivileged(data, [&] {
        const ProgramResult r = run();
        return expect(r.exitCode == 0, "exit " + std::to_string(r.exitCode) + ": " + r.err) +
               expect(r.err.find("progress will not be saved") != std::string::npos, "no warning: " + r.err);
    });
    EXPECT_EQ(readText(data / "progress.db"), before);
    EXPECT_EQ(dataEntries(), std::vector<std::string>{"progress.db"});
}

TEST_F(ProgressFileTest, AGarbageFileIsMovedAsideWithEveryByteAndTheGameStarts) {
    fs::create_directories(data);
    const std::string garbage =
        std::string("SQLite format 3") + '\0' + "\xff\xfe then nothing sensible" + std::string(5000, '\x7f');
    std::ofstream(data / "progress.db", std::ios::binary) << garbage;
    const ProgramResult r = run();
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_THAT(r.err, HasSubstr("moved it aside"));
    const std::vector<std::string> names = dataEntries();
    ASSERT_EQ(names.size(), 2u) << ::testing::PrintToString(names);
    EXPECT_EQ(names[0], "progress.db");
    EXPECT_THAT(names[1], ::testing::StartsWith("progress.db.corrupt-"));
    EXPECT_EQ(readText(data / names[1]), garbage);
}

// With the file size limit the kernel sends SIGXFSZ, which would kill the program; ignored, every
// write past the limit fails instead, as on a full disk.
TEST_F(ProgressFileTest, AFileSizeLimitGivesAClearMessageAndTheRunGoesOn) {
    const std::string report = runInChild([&] {
        signal(SIGXFSZ, SIG_IGN);
        rlimit low{};
        getrlimit(RLIMIT_FSIZE, &low);
        low.rlim_cur = 4096;  // bytes: less than a fresh database's first two pages
        if (setrlimit(RLIMIT_FSIZE, &low) != 0)
            return std::string(kSkip) + "cannot lower the file size limit";
        const ProgramResult r = run();
        return expect(r.exitCode == 0, "exit " + std::to_string(r.exitCode) + ": " + r.err) +
               expect(r.err.find("will not be saved") != std::string::npos, "no warning: " + r.err) +
               expect(r.err.find("cannot be written") != std::string::npos &&
                          r.err.find("the disk may be full") != std::string::npos,
                      "says the disk, not a read-only file: " + r.err) +
               expect(r.err.find("read-only") == std::string::npos, "the file is not read-only: " + r.err);
    });
    if (report.rfind(kSkip, 0) == 0) GTEST_SKIP() << report;
    EXPECT_EQ(report, "");
}

}  // namespace
