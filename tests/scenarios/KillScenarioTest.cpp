// The game killed with SIGKILL at random moments while it plays levels and stores coins and
// unlocks: after every kill the progress file opens as it is, passes SQLite's full check, and
// holds every value read back after the kill before (coins, score and unlocks only ever grow).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "platform/storage/PrefsStore.h"

namespace {

namespace fs = std::filesystem;

struct Progress {
    int coins = 0;
    int score = 0;
    int unlocked = 1;
};

// Starts the headless game on `dataDir` playing `level`; output goes to /dev/null.
pid_t startGame(const fs::path& dataDir, int level) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> all{SC_PROGRAM,   "--headless",          "--content",     SC_CONTENT_DIR,
                                 "--level",    std::to_string(level), "--truck",       "0",
                                 "--autoplay", "--data-dir",          dataDir.string()};
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, SC_PROGRAM, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

TEST(KillScenarioTest, ProgressSurvivesTwoHundredKillsThroughTheRealGame) {
#if defined(__SANITIZE_ADDRESS__)
    // Kill moments are wall-clock times; under the sanitizers the game's writes land far later and
    // unevenly, so the kills never reach them. The plain build runs this test.
    GTEST_SKIP() << "wall-clock kill moments do not fit a sanitizer build";
#endif
    const fs::path dir = fs::temp_directory_path() / ("sc_kill_scenario_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);

    // How long one whole level takes on this machine and build (a sanitizer build is several times
    // slower), measured on a folder of its own so that its pay does not count below.
    const auto started = std::chrono::steady_clock::now();
    const pid_t clean = startGame(dir / "measure", 1);
    ASSERT_GT(clean, 0);
    int cleanStatus = 0;
    ASSERT_EQ(waitpid(clean, &cleanStatus, 0), clean);
    const int levelMs =
        std::max<int>(50, static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                               std::chrono::steady_clock::now() - started)
                                               .count()));

    // A fixed seed, so a failing kill moment comes back on the next run.
    std::mt19937 random(20261223);
    // A level pays at its end: most kills land while the game starts or plays (the first 5 % of a
    // level), every eighth one late, where it finishes a level or stores its pay.
    std::uniform_int_distribution<int> earlyMs(0, levelMs / 20);
    std::uniform_int_distribution<int> lateMs(levelMs / 3, levelMs * 3 / 2);
    constexpr int kKills = 200;

    Progress acked;
    int exitedBeforeKill = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        // Late kills replay level 1, whose length was measured, so they land around its pay.
        const bool late = kill % 8 == 7;
        const int level = late ? 1 : kill % 10 + 1;
        const int delay = late ? lateMs(random) : earlyMs(random);
        const pid_t pid = startGame(dir, level);
        ASSERT_GT(pid, 0);
        const timespec wait{0, delay * 1000000L};
        nanosleep(&wait, nullptr);
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        if (WIFEXITED(status)) ++exitedBeforeKill;

        const std::string where = "kill " + std::to_string(kill) + " after " + std::to_string(delay) +
                                  " ms in level " + std::to_string(level);
        const auto store = sc::PrefsStore::open(dir.string());
        ASSERT_EQ(store->status().find("moved aside"), std::string::npos) << where << ": " << store->status();
        ASSERT_FALSE(store->readOnly()) << where << ": " << store->status();
        ASSERT_EQ(store->integrityCheck(), "ok") << where;
        const Progress now{store->getInt("STORECOINS"), store->getInt("LBScore"),
                           store->getInt("LEVELSUNLOCK", 1)};
        ASSERT_GE(now.coins, acked.coins) << where;
        ASSERT_GE(now.score, acked.score) << where;
        ASSERT_GE(now.unlocked, acked.unlocked) << where;
        acked = now;
    }
    // The late kills let levels finish, so the checks above saw progress being written.
    EXPECT_GT(acked.coins, 0);
    EXPECT_GT(acked.unlocked, 1);
    std::cerr << "levelMs=" << levelMs << " kills=" << kKills << " exitedBeforeKill=" << exitedBeforeKill
              << " coins=" << acked.coins << " score=" << acked.score << " unlocked=" << acked.unlocked
              << "\n";
    fs::remove_all(dir);
}

}  // namespace
