// The game as a packager installs it: `cmake --install` of this build tree (nothing is built
// again) into a temporary prefix, that prefix moved elsewhere, and the installed program run from
// a folder that has nothing to do with the source or build tree.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "ProgramRunner.h"
#include "tests/platform/storage/TempDir.h"

using namespace sc::test;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Every test makes its own install, because the tests move it or delete parts of it and must not
// affect one another.
class InstallTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The environment is looked at before the installed folder, so a value left in it would
        // hide what these tests check.
        unsetenv("STEELCONVOY_CONTENT");
        std::filesystem::create_directories(work);
        const ProgramResult r =
            runProgramAt(SC_CMAKE, work, {"--install", SC_BINARY_DIR, "--prefix", prefix.string()});
        // A fatal failure here makes GoogleTest skip the test body, so no test runs on a half-made
        // install.
        ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    }
    // The installed tree somewhere else, the installed one gone: nothing may point back into it.
    void moveInstall() {
        // Only the parent is made; the recursive copy creates the last folder itself.
        std::filesystem::create_directories(moved.parent_path());
        std::filesystem::copy(prefix, moved, std::filesystem::copy_options::recursive);
        std::filesystem::remove_all(prefix);
    }

    // Has to stay the first member: the paths below are built from it, and members are initialised
    // in the order they are declared.
    TempDir dir;
    std::filesystem::path prefix = dir / "prefix";
    std::filesystem::path moved = dir / "elsewhere/games";
    std::filesystem::path work = dir / "work";
};

TEST_F(InstallTest, EveryFileLandsInItsStandardPlace) {
    std::vector<std::string> files = {"bin/steelconvoy",
                                      "share/steelconvoy/project.json",
                                      "share/steelconvoy/scenes/Theme1.json",
                                      "share/steelconvoy/templates/trucks/truck0.json",
                                      "share/applications/steelconvoy.desktop",
                                      "share/metainfo/org.steelconvoy.SteelConvoy.metainfo.xml",
                                      "share/man/man6/steelconvoy.6"};
    // Size 48, for example, stands for share/icons/hicolor/48x48/apps/steelconvoy.png. A new icon
    // size needs its number here to be checked.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string side = std::to_string(size);
        files.push_back("share/icons/hicolor/" + side + "x" + side + "/apps/steelconvoy.png");
    }
    for (const std::string& file : files)
        EXPECT_TRUE(std::filesystem::is_regular_file(prefix / file)) << file;
    // The install must let users other than the owner and group start the program.
    const auto perms = std::filesystem::status(prefix / "bin/steelconvoy").permissions();
    EXPECT_NE(perms & std::filesystem::perms::others_exec, std::filesystem::perms::none);
    const std::string metainfo = readText(prefix / "share/metainfo/org.steelconvoy.SteelConvoy.metainfo.xml");
    // The installed metadata comes from a .in template, so a leftover "@" means a placeholder was
    // not replaced. The text can therefore not use that character for anything else.
    EXPECT_THAT(metainfo, Not(HasSubstr("@"))) << "every placeholder filled in";
}

// No --content is given, so the program has to find its content from its own new location.
// Finishing the level asks more of the installed files than starting up would.
TEST_F(InstallTest, AMovedInstallPlaysLevelOneFromAnyFolder) {
    moveInstall();
    const ProgramResult r = runProgramAt((moved / "bin/steelconvoy").string(), work,
                                         {"--headless", "--level", "1", "--truck", "0", "--autoplay"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_THAT(r.out, HasSubstr("level=1 result=complete"));
}

TEST_F(InstallTest, WithItsContentGoneTheInstalledProgramSaysWhereItLooked) {
    moveInstall();
    // Only the content goes and the program stays, so the lookup has nothing left to find beside
    // it. SC_CONTENT_DIR still exists on the building machine, which makes its absence from the
    // message a real check.
    std::filesystem::remove_all(moved / "share/steelconvoy");
    const ProgramResult r =
        runProgramAt((moved / "bin/steelconvoy").string(), work, {"--headless", "--level", "1"});
    EXPECT_EQ(r.exitCode, 2);
    ASSERT_EQ(r.errLines().size(), 1u) << r.err;
    EXPECT_THAT(r.err, HasSubstr((moved / "share/steelconvoy").string()));
    EXPECT_THAT(r.err, Not(HasSubstr(SC_CONTENT_DIR))) << "an installed program never reads the source tree";
}

}  // namespace
