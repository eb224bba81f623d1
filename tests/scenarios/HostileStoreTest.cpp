// A progress file of the right layout holding wrong types and values out of range: the game goes
// through the menus into level 1 and plays it, without crashing, and keeps the file and its rows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/storage/PrefsStore.h"
#include "tests/app/ProgramRunner.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kLevels = "Canvas/LevelSelection/ViewAnchor/LevelsView/Levels";

class HostileStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("sc_hostile_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
               "_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        const auto store = sc::PrefsStore::open((dir / "data").string());
        store->setInt("STORECOINS", -5000);
        store->setInt("LEVELSUNLOCK", 1000);
        store->setInt("SelectedCarIndex", 99);
        store->setInt("c3", 7);
        store->setInt("HelpDone", 42);
        store->setString("LBScore", "lots");
        store->setInt("mkey", 9);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::map<std::string, std::string> rows() const {
        const auto store = sc::PrefsStore::open((dir / "data").string(), sc::OpenMode::ReadOnly);
        std::map<std::string, std::string> all;
        // getString answers its default for a number (no stored string here is "\x01").
        for (const std::string& key : store->keys()) {
            const std::string text = store->getString(key, "\x01");
            all[key] = text != "\x01" ? "s:" + text : "i:" + std::to_string(store->getInt(key));
        }
        return all;
    }

    sc::test::ProgramResult run(const std::vector<std::string>& extra) {
        std::vector<std::string> args{"--headless", "--content", SC_CONTENT_DIR, "--data-dir",
                                      (dir / "data").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return sc::test::runProgram(dir, args);
    }

    fs::path dir;
};

TEST_F(HostileStoreTest, MenusIntoLevelOneKeepTheRowsTheyDoNotWrite) {
    const std::map<std::string, std::string> before = rows();
    const fs::path timeline = dir / "menus.txt";
    {
        std::ofstream out(timeline);
        out << "200 ui-click \"AdManager/Popups/Welcome/Claim\"\n"
            << "400 ui-click \"Canvas/MenuPage/Play\"\n"
            << "460 ui-click \"" << kLevels << "/Level1/Unlocked\"\n"
            << "560 ui-click \"Canvas/Garage/Prev\"\n"
            << "600 ui-click \"Canvas/Garage/Prev\"\n"
            << "640 ui-click \"Canvas/Garage/Play\"\n";
    }
    const sc::test::ProgramResult r = run({"--input", timeline.string(), "--frames", "900"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Truck 99 is shown as the last one (4, locked); two steps back is truck 2, owned by "c3" 7.
    EXPECT_NE(r.err.find("garage carIndex=4"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("ui command"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("levelsController start"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::exists(dir / "data" / "progress.db"));
    const std::map<std::string, std::string> after = rows();
    for (const auto& [key, value] : before) {
        ASSERT_TRUE(after.count(key)) << key << " is gone\n" << r.err;
        // The welcome bonus pays coins and score (a string there is replaced by the new total),
        // and play stores the truck it starts with.
        if (key == "STORECOINS" || key == "LBScore" || key == "SelectedCarIndex") continue;
        EXPECT_EQ(after.at(key), value) << key << "\n" << r.err;
    }
    EXPECT_EQ(after.at("SelectedCarIndex"), "i:2");
}

TEST_F(HostileStoreTest, AutoplayOfLevelOneFinishes) {
    const std::map<std::string, std::string> before = rows();
    const sc::test::ProgramResult r = run({"--level", "1", "--truck", "0", "--autoplay", "--seconds", "400"});
    ASSERT_TRUE(r.exitCode == 0 || r.exitCode == 1) << r.exitCode << "\n" << r.err;
    EXPECT_EQ(r.out.find("level=1 result=complete"), 0u) << r.out;
    const std::map<std::string, std::string> after = rows();
    for (const auto& [key, value] : before) {
        ASSERT_TRUE(after.count(key)) << key << " is gone\n" << r.err;
        // The level pays coins and its score (a string there is replaced by the new total).
        if (key == "STORECOINS" || key == "LBScore") continue;
        EXPECT_EQ(after.at(key), value) << key << "\n" << r.err;
    }
    // Level 1 complete never lowers an unlock of 1000.
    EXPECT_EQ(after.at("LEVELSUNLOCK"), "i:1000");
    // The pay lands on the stored balance as it is; the score string counts as no score yet.
    EXPECT_EQ(after.at("STORECOINS"), "i:-4000");
    EXPECT_EQ(after.at("LBScore"), "i:1000");
}

}  // namespace
