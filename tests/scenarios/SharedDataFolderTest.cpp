// Two copies of the game at once on one data folder, as real processes: every level's pay and
// every launch count of both must reach the file, and a fresh folder must be created once without
// either copy giving up on it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/storage/PrefsStore.h"

namespace {

namespace fs = std::filesystem;

// Starts the headless game playing level 1 with the built-in driver on `dataDir`; its stderr goes
// to `errFile`.
pid_t startGame(const fs::path& dataDir, const fs::path& errFile) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> all{SC_PROGRAM, "--headless", "--content",  SC_CONTENT_DIR, "--level",       "1",
                                 "--truck",  "0",          "--autoplay", "--data-dir",   dataDir.string()};
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, SC_PROGRAM, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

int waitForExit(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Progress {
    int coins = 0;
    int score = 0;
    int sessions = 0;
};

Progress readProgress(const fs::path& dataDir) {
    const auto store = sc::PrefsStore::open(dataDir.string(), sc::OpenMode::ReadOnly);
    return {store->getInt("STORECOINS"), store->getInt("LBScore"), store->getInt("sessioncount")};
}

TEST(SharedDataFolderTest, TwoCopiesAtOnceKeepEveryPayAndLaunchOfBoth) {
    const fs::path dir = fs::temp_directory_path() / ("sc_shared_folder_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);

    // What one level pays, from a run of its own.
    const fs::path alone = dir / "alone";
    ASSERT_EQ(waitForExit(startGame(alone, dir / "alone.err")), 0) << readText(dir / "alone.err");
    const Progress once = readProgress(alone);
    ASSERT_GT(once.coins, 0);
    ASSERT_EQ(once.sessions, 1);

    // The first round races to create the folder's file; the later ones pay at about the same time.
    const fs::path shared = dir / "shared";
    constexpr int kRounds = 3;
    constexpr int kCopies = 2;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<pid_t> copies;
        for (int copy = 0; copy < kCopies; ++copy)
            copies.push_back(startGame(shared, dir / ("copy" + std::to_string(copy) + ".err")));
        for (int copy = 0; copy < kCopies; ++copy) {
            const fs::path err = dir / ("copy" + std::to_string(copy) + ".err");
            ASSERT_EQ(waitForExit(copies[static_cast<std::size_t>(copy)]), 0) << readText(err);
            std::istringstream lines(readText(err));
            for (std::string line; std::getline(lines, line);) {
                const bool aboutProgress = line.find("rogress") != std::string::npos;
                EXPECT_FALSE(aboutProgress && line.find("[error]") != std::string::npos)
                    << "round " << round << ", copy " << copy << ": " << line;
            }
        }
    }
    const Progress both = readProgress(shared);
    constexpr int kRuns = kRounds * kCopies;
    EXPECT_EQ(both.sessions, kRuns);
    EXPECT_EQ(both.coins, kRuns * once.coins);
    EXPECT_EQ(both.score, kRuns * once.score);
    fs::remove_all(dir);
}

}  // namespace
