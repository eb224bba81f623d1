// An input timeline replayed in a window run takes the player's path: its pad entries move a
// virtual controller that SDL maps and reports as a game controller, its keys and mouse are
// posted to the window's event queue. What the game received is read back from --record; SDL's
// 16-bit axes and whole-pixel mouse leave their marks on it, which a shortcut into the input
// module would not. Skips when no GL window can be made here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <tuple>
#include <utility>

#include "ProgramRunner.h"
#include "platform/input/InputTimeline.h"

using namespace sc;
using namespace sc::test;

namespace {

using Action = TimelineEntry::Action;

constexpr const char* kTimeline = R"(3   pad-down a
3   pad-up a
5   pad-axis leftx 0.5
6   pad-axis leftx 0
7   key-down return
8   key-up return
9   mouse-down 300 200
10  mouse-up 300 200
12  quit
)";

class WindowTimelineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        unsetenv("SDL_VIDEODRIVER");
        setenv("LSAN_OPTIONS", "detect_leaks=0", 0);
        work = std::filesystem::temp_directory_path() / ("sc_window_timeline_" + std::to_string(getpid()));
        std::filesystem::remove_all(work);
        std::filesystem::create_directories(work);
        std::ofstream(work / "input.txt") << kTimeline;
    }
    void TearDown() override { std::filesystem::remove_all(work); }

    ProgramResult replay(bool headless) {
        std::vector<std::string> args = {"--content", SC_CONTENT_DIR, "--scene",    "Demo",
                                         "--input",   "input.txt",    "--record",   "record.txt",
                                         "--size",    "640x360",      "--data-dir", (work / "data").string()};
        if (headless) args.push_back("--headless");
        return runProgram(work, args);
    }

    std::filesystem::path work;
};

const TimelineEntry* find(const InputTimeline& t, std::uint64_t frame, Action action) {
    for (const TimelineEntry& e : t.entries()) {
        if (e.frame == frame && e.action == action) return &e;
    }
    return nullptr;
}

TEST_F(WindowTimelineTest, PadKeysAndMouseOfATimelineComeThroughTheWindowsOwnDevices) {
    const ProgramResult window = replay(false);
    if (window.exitCode == 2 && window.err.find("cannot open a window") != std::string::npos)
        GTEST_SKIP() << "no GL window can be made here";
    ASSERT_EQ(window.exitCode, 0) << window.err;
    EXPECT_NE(window.err.find("Controller connected: Steel Convoy virtual pad"), std::string::npos)
        << window.err;
    const InputTimeline got = InputTimeline::load((work / "record.txt").string());

    // Each in the frame the timeline gives, the pad's press and release both.
    for (const auto& [frame, action, name] : {std::tuple{3u, Action::PadDown, "a"},
                                              {3u, Action::PadUp, "a"},
                                              {7u, Action::KeyDown, "return"},
                                              {8u, Action::KeyUp, "return"}}) {
        const TimelineEntry* e = find(got, frame, action);
        ASSERT_TRUE(e) << name << " at frame " << frame << "\n" << got.toText();
        EXPECT_EQ(e->name, name);
    }
    const TimelineEntry* axis = find(got, 5, Action::PadAxis);
    ASSERT_TRUE(axis) << got.toText();
    EXPECT_EQ(axis->name, "leftx");
    EXPECT_NEAR(axis->value, 0.5f, 1e-3f);
    EXPECT_NE(axis->value, 0.5f) << "the value came past SDL's 16-bit axis";
    const TimelineEntry* back = find(got, 6, Action::PadAxis);
    ASSERT_TRUE(back) << got.toText();
    EXPECT_EQ(back->value, 0.0f);
    for (const auto& [frame, action] : {std::pair{9u, Action::MouseDown}, {10u, Action::MouseUp}}) {
        const TimelineEntry* e = find(got, frame, action);
        ASSERT_TRUE(e) << got.toText();
        // Within a window pixel: 3 canvas units at 640 x 360.
        EXPECT_NEAR(e->x, 300.0f, 3.0f);
        EXPECT_NEAR(e->y, 200.0f, 3.0f);
    }

    // The same timeline headless goes straight to the input module, value for value.
    const ProgramResult headless = replay(true);
    ASSERT_EQ(headless.exitCode, 0) << headless.err;
    EXPECT_EQ(headless.err.find("Controller connected"), std::string::npos);
    const InputTimeline direct = InputTimeline::load((work / "record.txt").string());
    const TimelineEntry* exact = find(direct, 5, Action::PadAxis);
    ASSERT_TRUE(exact);
    EXPECT_EQ(exact->value, 0.5f);
}

}  // namespace
