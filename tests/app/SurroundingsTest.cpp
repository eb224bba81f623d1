// The window program where something it needs is missing: no OpenGL (SDL's dummy driver, a
// video driver that does not exist, Mesa's drivers hidden), no sound device (OpenAL asked for a
// back end that does not exist), no font (SC_FONT naming a missing or a broken file). Without GL
// it exits with code 2 and says so; without sound or a font it says so once and plays on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ProgramRunner.h"

using namespace sc::test;

namespace {

namespace fs = std::filesystem;

// Sets environment variables for the life of the object, then puts back what was there.
class ScopedEnvironment {
  public:
    explicit ScopedEnvironment(const std::vector<std::pair<std::string, std::string>>& values) {
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name.c_str());
            saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            setenv(name.c_str(), value.c_str(), 1);
        }
    }
    ~ScopedEnvironment() {
        for (const auto& [name, old] : saved_) {
            if (old)
                setenv(name.c_str(), old->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

int linesWith(const ProgramResult& r, const std::string& text) {
    const std::vector<std::string> lines = r.errLines();
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

class SurroundingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        work = fs::temp_directory_path() /
               ("sc_surroundings_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                std::to_string(getpid()));
        fs::remove_all(work);
        fs::create_directories(work / "empty");
        // Let SDL pick: the display if there is one, else its offscreen driver.
        unsetenv("SDL_VIDEODRIVER");
        // As in window_tests: the GL driver's own allocations would read as the program's leaks.
        setenv("LSAN_OPTIONS", "detect_leaks=0", 0);
    }
    void TearDown() override { fs::remove_all(work); }

    // The window program on the shipped content: 30 frames of the boot scene.
    ProgramResult runWindow(const std::vector<std::pair<std::string, std::string>>& environment) {
        ScopedEnvironment scoped(environment);
        return runProgram(work, {"--content", SC_CONTENT_DIR, "--frames", "30", "--size", "640x360",
                                 "--data-dir", (work / "data").string()});
    }

    // True when this machine can open a GL window at all (the cases that need one skip if not).
    bool windowWorksHere() {
        const ProgramResult r = runWindow({});
        if (r.exitCode == 2 && r.err.find("cannot open a window") != std::string::npos) return false;
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(linesWith(r, "Text is off"), 0) << r.err;
        return true;
    }

    fs::path work;
};

TEST_F(SurroundingsTest, WithoutOpenGLTheProgramSaysSoOnceAndExitsWithCodeTwo) {
    const std::vector<std::vector<std::pair<std::string, std::string>>> cases = {
        {{"SDL_VIDEODRIVER", "dummy"}},
        {{"SDL_VIDEODRIVER", "nosuchdriver"}},
        // Mesa finds no driver to load: no EGL display, so no context. Its EGL loader keeps a
        // little memory from a library it has unloaded again, which a sanitizer build would report
        // as a leak of an unknown module: that one run leaves the leak check out.
        {{"SDL_VIDEODRIVER", "offscreen"},
         {"LIBGL_DRIVERS_PATH", (work / "empty").string()},
         {"LSAN_OPTIONS",
          std::string(std::getenv("LSAN_OPTIONS") ? std::getenv("LSAN_OPTIONS") : "") + ":detect_leaks=0"}},
    };
    for (const auto& environment : cases) {
        const ProgramResult r = runWindow(environment);
        const std::string name =
            environment.front().second + (environment.size() > 1 ? " without drivers" : "");
        EXPECT_EQ(r.exitCode, 2) << name << "\n" << r.err;
        EXPECT_EQ(r.out, "") << name;
        // One line of its own, with SDL's or the driver's reason in it (Mesa may add warnings).
        EXPECT_EQ(linesWith(r, "[error]"), 0) << name << "\n" << r.err;
        const std::vector<std::string> lines = r.errLines();
        const auto own = std::find_if(lines.begin(), lines.end(),
                                      [](const std::string& l) { return l.starts_with("steelconvoy: "); });
        ASSERT_NE(own, lines.end()) << name << "\n" << r.err;
        EXPECT_EQ(linesWith(r, "steelconvoy: "), 1) << name;
        EXPECT_TRUE(own->starts_with("steelconvoy: cannot open a window with OpenGL 3.3: ")) << name;
        EXPECT_TRUE(own->ends_with("; try --headless")) << name;
        EXPECT_GT(own->size(),
                  std::string("steelconvoy: cannot open a window with OpenGL 3.3: ; try --headless").size())
            << name;
        // Nothing started: no progress file was made.
        EXPECT_FALSE(fs::exists(work / "data" / "progress.db")) << name;
    }
}

TEST_F(SurroundingsTest, WithoutASoundDeviceTheGamePlaysSilentAndSaysSoOnce) {
    if (!windowWorksHere()) GTEST_SKIP() << "no GL window can be made here";
    const ProgramResult r = runWindow({{"ALSOFT_DRIVERS", "nosuchbackend"}});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(linesWith(r, "[error] no sound output ("), 1) << r.err;
    EXPECT_EQ(linesWith(r, "running silent"), 1) << r.err;
    EXPECT_EQ(linesWith(r, "sound output: "), 0) << r.err;
    // The session started and stored its launch keys.
    EXPECT_TRUE(fs::exists(work / "data" / "progress.db"));
}

// The sound libraries print pages of their own errors when the card they try is missing; the
// player sees the game's one line only. ALSA is tried on its own here: on a machine with a card
// it opens, and there is nothing to check.
TEST_F(SurroundingsTest, AMissingSoundCardGivesTheGamesOneLineAndNoLibraryErrors) {
    if (!windowWorksHere()) GTEST_SKIP() << "no GL window can be made here";
    const ProgramResult r = runWindow({{"ALSOFT_DRIVERS", "alsa"}, {"ALSOFT_LOGLEVEL", ""}});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    if (linesWith(r, "sound output: ") > 0) GTEST_SKIP() << "this machine has a sound card";
    EXPECT_EQ(linesWith(r, "[error] no sound output ("), 1) << r.err;
    EXPECT_EQ(linesWith(r, "ALSA lib"), 0) << r.err;
    EXPECT_EQ(linesWith(r, "AL lib"), 0) << r.err;
}

TEST_F(SurroundingsTest, WithoutAFontTheTextIsOffWithOneLineAndTheGamePlaysOn) {
    if (!windowWorksHere()) GTEST_SKIP() << "no GL window can be made here";
    std::ofstream(work / "broken.ttf") << "not a font at all\n";
    for (const fs::path& font : {work / "missing.ttf", work / "broken.ttf", work / "empty"}) {
        const ProgramResult r = runWindow({{"SC_FONT", font.string()}});
        ASSERT_EQ(r.exitCode, 0) << font << "\n" << r.err;
        EXPECT_EQ(linesWith(r, "[error] Text is off: no font found (looked for " + font.string() +
                                   "); install the package fonts-dejavu-core"),
                  1)
            << font << "\n"
            << r.err;
        EXPECT_EQ(linesWith(r, "Text is off"), 1) << r.err;
        EXPECT_EQ(linesWith(r, "Bold text"), 0) << r.err;
    }
}

}  // namespace
