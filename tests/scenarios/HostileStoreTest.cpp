// A progress file of the right layout holding wrong types and values out of range: the game says
// what it corrects, keeps the file as it was beside it, goes through the menus into level 1 and
// plays it from the corrected values, without crashing, and keeps every row.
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

    // The rows of <folder>/progress.db, or of `file` seen through a folder of its own.
    std::map<std::string, std::string> rows(const fs::path& file = {}) const {
        fs::path folder = dir / "data";
        if (!file.empty()) {
            folder = dir / "view";
            fs::remove_all(folder);
            fs::create_directories(folder);
            fs::copy_file(file, folder / "progress.db");
        }
        const auto store = sc::PrefsStore::open(folder.string(), sc::OpenMode::ReadOnly);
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

TEST_F(HostileStoreTest, MenusIntoLevelOneStartFromTheCorrectedValuesAndTheCopyKeepsTheOriginals) {
    const std::map<std::string, std::string> before = rows();
    const fs::path timeline = dir / "menus.txt";
    {
        std::ofstream out(timeline);
        out << "200 ui-click \"AdManager/Popups/Welcome/Claim\"\n"
            << "400 ui-click \"Canvas/MenuPage/Play\"\n"
            << "460 ui-click \"" << kLevels << "/Level1/Unlocked\"\n"
            << "560 ui-click \"Canvas/Garage/Next\"\n"
            << "600 ui-click \"Canvas/Garage/Next\"\n"
            << "640 ui-click \"Canvas/Garage/Play\"\n";
    }
    const sc::test::ProgramResult r = run({"--input", timeline.string(), "--frames", "900"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const fs::path copy = dir / "data" / "progress-before-repair-1.db";
    for (const std::string& line : std::vector<std::string>{
             "progress: \"STORECOINS\" held -5000, outside 0..2147483647: now 0",
             "progress: \"LBScore\" held the text \"lots\", outside 0..2147483647: now 0",
             "progress: \"LEVELSUNLOCK\" held 1000, outside 1..11: now 11",
             "progress: \"SelectedCarIndex\" held 99, outside 0..4: now 0",
             "progress: \"HelpDone\" held 42, outside 0..1: now 1",
             "progress: \"mkey\" held 9, outside 0..1: now 0",
             "progress: \"c3\" held 7, outside 0..1: now 1",
             "progress: 7 values corrected; the file as it was is kept as " + copy.string(),
         })
        EXPECT_NE(r.err.find(line + "\n"), std::string::npos) << line << "\n" << r.err;
    // Truck 99 became the first truck; two steps on is truck 2, owned by "c3".
    EXPECT_NE(r.err.find("garage carIndex=0"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("ui command"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("levelsController start"), std::string::npos) << r.err;
    EXPECT_EQ(rows(copy), before);
    const std::map<std::string, std::string> after = rows();
    for (const auto& [key, value] : before)
        EXPECT_TRUE(after.count(key)) << key << " is gone\n" << r.err;
    // The welcome bonus pays onto the corrected balance and score; play stores the truck.
    EXPECT_EQ(after.at("STORECOINS"), "i:1000");
    EXPECT_EQ(after.at("LBScore"), "i:1000");
    EXPECT_EQ(after.at("SelectedCarIndex"), "i:2");
    EXPECT_EQ(after.at("LEVELSUNLOCK"), "i:11");
    EXPECT_EQ(after.at("c3"), "i:1");
    EXPECT_EQ(after.at("HelpDone"), "i:1");
    EXPECT_EQ(after.at("mkey"), "i:0");
}

TEST_F(HostileStoreTest, AutoplayOfLevelOneFinishesAndTheNextStartFindsNothingToCorrect) {
    const std::map<std::string, std::string> before = rows();
    const sc::test::ProgramResult r = run({"--level", "1", "--truck", "0", "--autoplay", "--seconds", "400"});
    ASSERT_TRUE(r.exitCode == 0 || r.exitCode == 1) << r.exitCode << "\n" << r.err;
    EXPECT_EQ(r.out.find("level=1 result=complete"), 0u) << r.out;
    EXPECT_EQ(rows(dir / "data" / "progress-before-repair-1.db"), before);
    const std::map<std::string, std::string> after = rows();
    // The level pays onto the corrected balance and score; level 1 never lowers the unlock.
    EXPECT_EQ(after.at("LEVELSUNLOCK"), "i:11");
    EXPECT_EQ(after.at("STORECOINS"), "i:1000");
    EXPECT_EQ(after.at("LBScore"), "i:1000");

    const sc::test::ProgramResult again = run({"--frames", "5"});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.err.find("values corrected"), std::string::npos) << again.err;
    EXPECT_FALSE(fs::exists(dir / "data" / "progress-before-repair-2.db"));
    EXPECT_EQ(rows().at("STORECOINS"), "i:1000");
}

}  // namespace
