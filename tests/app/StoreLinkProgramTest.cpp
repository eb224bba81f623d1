// The menu's rate and more-games buttons through the headless program: the store links are built
// from the project's settings only when they are valid, their ids URL-encoded, malformed links
// refused with one error; and the ad service's key shows in no line the program prints.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ProgramRunner.h"

using namespace sc::test;

namespace {

namespace fs = std::filesystem;

// Presses the menu's two link buttons by a scripted timeline and reads from the program's error
// output which addresses it opened or refused. SetUp writes the timeline into a folder of the
// test's own, contentWith prepares a changed copy of the content when a test needs one, and
// pressLinks runs the program and returns its result. pressLinks also searches both output streams
// for this key, so the constant has to follow the content's value: with an outdated one the search
// would find nothing to object to.
constexpr const char* kAppKey = "5c0ffee42";  // content/project.json's ads.appKey

class StoreLinkProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Test name and process id keep tests that run at the same time out of each other's
        // folders.
        work = fs::temp_directory_path() /
               ("sc_links_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                "_" + std::to_string(getpid()));
        fs::remove_all(work);
        fs::create_directories(work);
        // The welcome popup is claimed at frame 200, well before the menu buttons are pressed at
        // 400 and 440.
        std::ofstream(work / "links.txt") << "200 ui-click \"AdManager/Popups/Welcome/Claim\"\n"
                                             "400 ui-click \"Canvas/MenuPage/Rate\"\n"
                                             "440 ui-click \"Canvas/MenuPage/More\"\n";
    }
    void TearDown() override { fs::remove_all(work); }

    // A copy of the shipped content whose project settings `edit` changes; `packageName` replaces
    // the one the AdManager template sets (which wins over the setting).
    std::string contentWith(const std::function<void(nlohmann::json&)>& edit,
                            const std::string& packageName = "") {
        // Call this once per test: copying onto files that already exist makes fs::copy throw.
        const fs::path dir = work / "content";
        fs::copy(SC_CONTENT_DIR, dir, fs::copy_options::recursive);
        nlohmann::json project = nlohmann::json::parse(readText(dir / "project.json"));
        // edit gets a reference into project, so its changes are part of what is written out next.
        edit(project["settings"]);
        std::ofstream(dir / "project.json", std::ios::trunc) << project.dump(2);
        if (!packageName.empty()) {
            const fs::path file = dir / "templates" / "managers" / "AdManager.json";
            std::string text = readText(file);
            // The template is changed as text, not parsed, so this must match its spelling to the
            // space. If the template's package name changes, the check below fails and points
            // here.
            const std::string shipped = "\"PackageName\": \"org.steelconvoy.game\"";
            const std::size_t at = text.find(shipped);
            EXPECT_NE(at, std::string::npos);
            // Without this guard, replace would throw on npos. Dumping the name as JSON adds the
            // quotes and escapes whatever in it needs escaping.
            if (at != std::string::npos)
                text.replace(at, shipped.size(), "\"PackageName\": " + nlohmann::json(packageName).dump());
            std::ofstream(file, std::ios::trunc) << text;
        }
        return dir.string();
    }

    ProgramResult pressLinks(const std::string& content) {
        // 500 frames leave 60 after the last click for the link to be handled.
        const ProgramResult r =
            runProgram(work, {"--headless", "--content", content, "--data-dir", (work / "data").string(),
                              "--input", "links.txt", "--frames", "500"});
        EXPECT_EQ(r.out.find(kAppKey), std::string::npos) << r.out;
        EXPECT_EQ(r.err.find(kAppKey), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("ui command"), std::string::npos) << r.err;
        return r;
    }

    fs::path work;
};

TEST_F(StoreLinkProgramTest, TheShippedSettingsOpenBothPagesWithEncodedIds) {
    const ProgramResult r = pressLinks(SC_CONTENT_DIR);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(
        r.err.find(
            "[info] open url: https://store.steelconvoy.example/apps/details?id=org.steelconvoy.game\n"),
        std::string::npos)
        << r.err;
    // The line end belongs to the expected text, so nothing may follow the id; the spaces in the
    // team name become %20.
    EXPECT_NE(
        r.err.find(
            "[info] open url: https://store.steelconvoy.example/apps/developer?id=Steel%20Convoy%20Team\n"),
        std::string::npos)
        << r.err;
}

TEST_F(StoreLinkProgramTest, HostileSettingsAreEncodedOrRefusedNeverOpenedAsTheyAre) {
    // The developer id holds characters that would end or split a query value, such as & and #.
    // The package name goes through the template, since changing only the setting would have no
    // effect.
    const ProgramResult r = pressLinks(contentWith(
        [](nlohmann::json& settings) { settings["ads"]["developerId"] = "Tom & Jerry's \"Games\"?id=1#x"; },
        "org.steel;rm -rf ~"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(
        r.err.find("[error] store link: the package name \"org.steel;rm -rf ~\" is missing or malformed"),
        std::string::npos)
        << r.err;
    // The refused package name must not stop the other button: this link still opens, with & as
    // %26, ? as %3F, = as %3D and # as %23.
    EXPECT_NE(r.err.find("developer?id=Tom%20%26%20Jerry%27s%20%22Games%22%3Fid%3D1%23x\n"),
              std::string::npos)
        << r.err;
    // Catches the app page being opened with the bad name in any form, encoded or not.
    EXPECT_EQ(r.err.find("details?id="), std::string::npos) << r.err;
}

TEST_F(StoreLinkProgramTest, PageSettingsThatAreNoLinksAreRefusedWithOneErrorEach) {
    const ProgramResult r = pressLinks(contentWith([](nlohmann::json& settings) {
        // Begins like a command-line option, which a program that opens links could take as one;
        // the other address has a space in its host name.
        settings["store"]["appPageUrl"] = "--help";
        settings["store"]["developerPageUrl"] = "https://exa mple.org/dev";
    }));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err.find("[info] open url:"), std::string::npos) << r.err;
    int refused = 0;
    // Whole lines are compared, and each match adds one. The quoted text already carries the
    // encoded id, so the refusal concerns the finished link, not the bare setting.
    for (const std::string& line : r.errLines())
        refused += line == "[error] open url: not a link, not opened: \"--help?id=org.steelconvoy.game\"" ||
                   line ==
                       "[error] open url: not a link, not opened: "
                       "\"https://exa mple.org/dev?id=Steel%20Convoy%20Team\"";
    EXPECT_EQ(refused, 2) << r.err;
}

}  // namespace
