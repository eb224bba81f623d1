// Stored values out of the game's ranges are corrected once at open, each with a log line, after
// the file as it was has been copied beside it; values in range are never touched.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "game/progress/ProgressRepair.h"
#include "platform/storage/PrefsStore.h"

namespace {

namespace fs = std::filesystem;

class ProgressRepairTest : public ::testing::Test {
  protected:
    // The test's name and the process id keep tests that run at the same time in separate folders.
    // A leftover folder of the same name is cleared first.
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("sc_repair_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
               "_" + std::to_string(getpid()));
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Each call opens the file afresh, creating the folder if needed, so a value read through a
    // new store has really been written to disk.
    std::unique_ptr<sc::PrefsStore> open() { return sc::PrefsStore::open(dir.string()); }

    fs::path dir;
};

// One stored number and the number expected after the repair.
struct Case {
    const char* key;
    int stored;
    int now;
};

TEST_F(ProgressRepairTest, OutOfRangeNumbersGoToTheValueTheGameCanUse) {
    // Out-of-range values are not all treated alike. Unlocked levels and volumes go to the nearest
    // end of their range, so 1000 becomes 11 and 250 becomes 100. A selected truck of 99 goes to 0
    // and not to the last index. For "c3", "c1" and "HelpDone" a number other than 0 or 1 becomes
    // 1, even -2, while "mkey" and "skey" fall back to 0.
    const std::vector<Case> cases = {
        {"STORECOINS", -5000, 0},
        {"STORECOINS", INT_MIN, 0},
        {"LEVELSUNLOCK", 1000, 11},
        {"LEVELSUNLOCK", 0, 1},
        {"LEVELSUNLOCK", -3, 1},
        {"SelectedCarIndex", 99, 0},
        {"SelectedCarIndex", -1, 0},
        {"c3", 7, 1},
        {"c1", -2, 1},
        {"HelpDone", 42, 1},
        {"mkey", 9, 0},
        {"skey", -1, 0},
        {"musicVolume", 250, 100},
        {"effectsVolume", -4, 0},
        {"LBScore", -10, 0},
        {"sessioncount", INT_MAX, 1'000'000'000},
    };
    for (const Case& c : cases) {
        // Starts each case with an empty folder, so that only one key is wrong and the copy gets
        // number 1 again.
        fs::remove_all(dir);
        // The temporary store is closed at the end of this statement, before the repair opens the
        // file.
        open()->setInt(c.key, c.stored);
        auto store = open();
        const std::vector<std::string> lines = game::ProgressRepair::run(*store, dir);
        // One line for the corrected value and a last one that names the copy.
        ASSERT_EQ(lines.size(), 2u) << c.key << " " << c.stored;
        EXPECT_TRUE(lines[0].starts_with("progress: \"" + std::string(c.key) + "\" held " +
                                         std::to_string(c.stored) + ", outside "))
            << lines[0];
        EXPECT_NE(lines[0].find(": now " + std::to_string(c.now)), std::string::npos) << lines[0];
        // The fallback of -77 is no expected value, so a key that was deleted instead of corrected
        // shows up as a failure.
        EXPECT_EQ(store->getInt(c.key, -77), c.now) << c.key << " " << c.stored;
        // The correction is in the file, and the copy beside it holds the value as it was.
        EXPECT_EQ(open()->getInt(c.key, -77), c.now);
        const fs::path copy = dir / "progress-before-repair-1.db";
        ASSERT_TRUE(fs::exists(copy)) << c.key;
        EXPECT_NE(lines[1].find(copy.string()), std::string::npos) << lines[1];
    }
}

// The launch time is text; a number outside 1970..9999 is removed after the copy, so the next
// launch counts as the first. Other text already reads as no launch and is left alone.
TEST_F(ProgressRepairTest, ALaunchTimeOutsideTheCalendarIsRemovedAndOtherTextStays) {
    // 253402300800 is one past the last time allowed. The number of twenty nines does not fit in
    // 64 bits and must still be taken as a number out of range, not as text. "12x" and the empty
    // string are not numbers, so they stay.
    const struct {
        const char* stored;
        bool removed;
    } cases[] = {
        {"-9223372036854775808", true},
        {"9223372036854775807", true},
        {"99999999999999999999", true},
        {"-1", true},
        {"253402300800", true},
        {"1766620800", false},
        {"0", false},
        {"yesterday", false},
        {"", false},
        {"12x", false},
    };
    for (const auto& c : cases) {
        fs::remove_all(dir);
        open()->setString("LastLaunchTime", c.stored);
        auto store = open();
        const std::vector<std::string> lines = game::ProgressRepair::run(*store, dir);
        if (!c.removed) {
            EXPECT_TRUE(lines.empty()) << c.stored;
            // With "absent" as the fallback, a stored empty string can be told from a key that was
            // removed.
            EXPECT_EQ(open()->getString("LastLaunchTime", "absent"), c.stored);
            continue;
        }
        ASSERT_EQ(lines.size(), 2u) << c.stored;
        EXPECT_EQ(lines[0], "progress: \"LastLaunchTime\" held \"" + std::string(c.stored) +
                                "\", not a time from 0 to 253402300799: removed (read as no launch before)");
        // Checked twice: in the store that was repaired, and through a new one that reads the
        // file.
        EXPECT_FALSE(store->hasKey("LastLaunchTime"));
        EXPECT_FALSE(open()->hasKey("LastLaunchTime")) << c.stored;
        fs::create_directories(dir / "view");
        fs::copy_file(dir / "progress-before-repair-1.db", dir / "view" / "progress.db");
        EXPECT_EQ(sc::PrefsStore::open((dir / "view").string(), sc::OpenMode::ReadOnly)
                      ->getString("LastLaunchTime"),
                  c.stored);
    }
}

TEST_F(ProgressRepairTest, TheCopyKeepsEveryValueAsItWasAndASecondRepairNeverReplacesIt) {
    {
        // The inner block closes this store, so the repair below starts from what is in the file.
        auto store = open();
        store->setInt("STORECOINS", -5000);
        store->setString("LBScore", "lots");
        store->setInt("LEVELSUNLOCK", 4);
        store->setString("IsRated", "true");
    }
    auto store = open();
    const std::vector<std::string> lines = game::ProgressRepair::run(*store, dir);
    // Two corrections, coins and score, and the line about the copy. The unlocked levels and
    // "IsRated" are in order and get no line.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "progress: \"LBScore\" held the text \"lots\", outside 0..2147483647: now 0");
    EXPECT_EQ(store->getInt("LBScore", -1), 0);
    EXPECT_EQ(store->getInt("LEVELSUNLOCK"), 4);
    EXPECT_EQ(store->getString("IsRated"), "true");

    // Look at the copy through a folder of its own, named as the store expects.
    fs::create_directories(dir / "view");
    fs::copy_file(dir / "progress-before-repair-1.db", dir / "view" / "progress.db");
    auto copy = sc::PrefsStore::open((dir / "view").string(), sc::OpenMode::ReadOnly);
    EXPECT_EQ(copy->getInt("STORECOINS"), -5000);
    EXPECT_EQ(copy->getString("LBScore"), "lots");
    EXPECT_EQ(copy->getInt("LEVELSUNLOCK"), 4);

    // A new bad value calls for a second copy. It gets the next number, since writing over the
    // first would lose the values from before any repair.
    store->setInt("STORECOINS", -1);
    EXPECT_EQ(game::ProgressRepair::run(*store, dir).size(), 2u);
    EXPECT_TRUE(fs::exists(dir / "progress-before-repair-2.db"));
    EXPECT_EQ(sc::PrefsStore::open((dir / "view").string(), sc::OpenMode::ReadOnly)->getInt("STORECOINS"),
              -5000);
}

TEST_F(ProgressRepairTest, ValuesInRangeAreLeftAloneAndNoCopyIsMade) {
    {
        auto store = open();
        // Several of these are the very ends of their ranges: 0 coins, 11 unlocked levels and
        // truck index 4 must still count as valid.
        store->setInt("STORECOINS", 0);
        store->setInt("LEVELSUNLOCK", 11);
        store->setInt("SelectedCarIndex", 4);
        store->setInt("c5", 1);
        store->setInt("mkey", 1);
        store->setInt("HelpDone", 0);
        // The repair has no range for this key, so even a negative number stays as it is.
        store->setInt("unknownKey", -9);
    }
    auto store = open();
    EXPECT_TRUE(game::ProgressRepair::run(*store, dir).empty());
    EXPECT_FALSE(fs::exists(dir / "progress-before-repair-1.db"));
    EXPECT_EQ(store->getInt("unknownKey"), -9);
}

// The game still gets a usable balance of 0 in this session, while the file keeps -5000. The
// second line speaks of the read-only store in place of a copy, as nothing on disk changes.
TEST_F(ProgressRepairTest, AReadOnlyStoreIsCorrectedInMemoryAndTheFileKeepsItsValues) {
    open()->setInt("STORECOINS", -5000);
    auto store = sc::PrefsStore::open(dir.string(), sc::OpenMode::ReadOnly);
    const std::vector<std::string> lines = game::ProgressRepair::run(*store, dir);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("read-only"), std::string::npos) << lines[1];
    EXPECT_EQ(store->getInt("STORECOINS"), 0);
    // Closes the read-only store, so that the next line reads the file and not the value corrected
    // in memory.
    store.reset();
    EXPECT_EQ(open()->getInt("STORECOINS"), -5000);
    EXPECT_FALSE(fs::exists(dir / "progress-before-repair-1.db"));
}

}  // namespace
