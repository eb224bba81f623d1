/*
 * Feeds argument lists to parseCommandLine and checks what comes back: whether the run goes on,
 * the options, and the exit code and message when it stops. The tests go through parse(), which
 * adds the program name, so a case lists just the arguments. Frame limits are checked by passing
 * the parsed options on to HeadlessLoop::frameLimit. STEELCONVOY_CONTENT belongs to the whole
 * process and parsing reads it, so the tests that need it set it through a guard object that
 * clears it at the end of the test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessLoop.h"

using namespace sc::app;

namespace {

// Takes args by value so that the program name can go in front, where argv[0] belongs. That
// insertion has to come before any pointer is collected, since it moves the strings. The pointers
// end with this call, so the result must not refer back to argv.
ParsedCommandLine parse(std::vector<std::string> args) {
    args.insert(args.begin(), "steelconvoy");
    std::vector<const char*> argv;
    // By reference: c_str() of a per-iteration copy would dangle before the parser reads it.
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    return parseCommandLine(static_cast<int>(argv.size()), argv.data());
}

// The content folder falls back to SC_CONTENT_DIR only while STEELCONVOY_CONTENT is unset, so this
// test depends on the variable being absent.
TEST(CommandLineTest, DefaultsWhenNothingIsGiven) {
    const ParsedCommandLine p = parse({});
    ASSERT_TRUE(p.run);
    const LaunchOptions& o = p.options;
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.contentDir, SC_CONTENT_DIR);
    EXPECT_EQ(o.scene, "");
    EXPECT_EQ(o.seed, 1u);
    EXPECT_FALSE(o.frames || o.seconds || o.level || o.truck || o.size);
    EXPECT_EQ(o.logLevel, sc::LogLevel::Info);
    // With neither --frames nor --seconds there is no limit to report.
    EXPECT_FALSE(HeadlessLoop::frameLimit(o));
}

TEST(CommandLineTest, EveryOptionIsStoredForWhoeverUsesIt) {
    const ParsedCommandLine p = parse({"--headless",
                                       "--frames",
                                       "90",
                                       "--seconds",
                                       "2",
                                       "--scene",
                                       "Theme1",
                                       "--level",
                                       "10",
                                       "--truck",
                                       "0",
                                       "--data-dir",
                                       "save",
                                       "--seed",
                                       "18446744073709551615",
                                       "--input",
                                       "in.txt",
                                       "--record",
                                       "rec.txt",
                                       "--dump",
                                       "d.json",
                                       "--log-level",
                                       "error",
                                       "--content",
                                       "c",
                                       "--fullscreen",
                                       "--size",
                                       "800x600",
                                       "--screenshot",
                                       "s.png",
                                       "--autoplay"});
    ASSERT_TRUE(p.run) << p.message;
    const LaunchOptions& o = p.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 90u);
    EXPECT_EQ(o.seconds, 2.0);
    EXPECT_EQ(o.scene, "Theme1");
    EXPECT_EQ(o.level, 10);
    EXPECT_EQ(o.truck, 0);
    EXPECT_EQ(o.dataDir, "save");
    // The largest unsigned 64-bit value, 2^64 - 1: it would not survive a detour through a signed
    // integer or a double.
    EXPECT_EQ(o.seed, 18446744073709551615u);
    EXPECT_EQ(o.inputFile, "in.txt");
    EXPECT_EQ(o.recordFile, "rec.txt");
    EXPECT_EQ(o.dumpFile, "d.json");
    EXPECT_EQ(o.logLevel, sc::LogLevel::Error);
    EXPECT_EQ(o.contentDir, "c");
    EXPECT_TRUE(o.fullscreen);
    ASSERT_TRUE(o.size);
    EXPECT_EQ(o.size->width, 800);
    EXPECT_EQ(o.size->height, 600);
    EXPECT_EQ(o.screenshotFile, "s.png");
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(HeadlessLoop::frameLimit(o), 70u) << "2 s is 70 frames, fewer than 90";
}

// A second is 35 frames, and a part of a frame counts as a whole one: 0.5 s is 17.5 and gives 18,
// 0.01 s is 0.35 and gives 1. Zero stays 0 and is not raised to one frame.
TEST(CommandLineTest, SecondsBecomeWholeFramesRoundedUp) {
    struct Case {
        const char* seconds;
        std::uint64_t frames;
    };
    for (const Case& c : {Case{"1", 35}, Case{"0.5", 18}, Case{"3", 105}, Case{"0", 0}, Case{"0.01", 1}}) {
        const ParsedCommandLine p = parse({"--seconds", c.seconds});
        ASSERT_TRUE(p.run) << p.message;
        EXPECT_EQ(HeadlessLoop::frameLimit(p.options), c.frames) << c.seconds;
    }
}

// Without a level the driver waits for the level the menus start.
TEST(CommandLineTest, AutoplayNeedsNoLevel) {
    const ParsedCommandLine p = parse({"--autoplay", "--autoplay-fall"});
    ASSERT_TRUE(p.run) << p.message;
    EXPECT_TRUE(p.options.autoplay);
    EXPECT_TRUE(p.options.autoplayFall);
    EXPECT_FALSE(p.options.level);
}

// A false run flag is not an error by itself; the exit code tells the two apart, 0 here and 2 for
// bad input. The message carries no line break of its own.
TEST(CommandLineTest, VersionIsPrintedAndEndsTheRunWell) {
    const ParsedCommandLine p = parse({"--version"});
    EXPECT_FALSE(p.run);
    EXPECT_EQ(p.exitCode, 0);
    EXPECT_EQ(p.message, "steelconvoy " SC_PROJECT_VERSION);
}

// Sets $STEELCONVOY_CONTENT for one test.
class ContentVariable {
  public:
    // Must be a named local, as the variable lasts only as long as the object. The destructor
    // removes it and does not bring back an earlier value.
    explicit ContentVariable(const char* value) { setenv("STEELCONVOY_CONTENT", value, 1); }
    ~ContentVariable() { unsetenv("STEELCONVOY_CONTENT"); }
};

// The scenes folder exists and differs from the default, so the first check passes only if the
// variable was read. The second keeps the variable set to show that --content wins over it.
TEST(CommandLineTest, ContentComesFromTheOptionThenTheEnvironment) {
    const ContentVariable content(SC_CONTENT_DIR "/scenes");
    EXPECT_EQ(parse({}).options.contentDir, SC_CONTENT_DIR "/scenes");
    EXPECT_EQ(parse({"--content", "c"}).options.contentDir, "c");
}

// Reminder timers start the program with --deliver-reminders, so that run, like
// --list-notifications, has to work without any content. A game run with the same variable stops
// before it starts.
TEST(CommandLineTest, MissingContentStopsOnlyTheRunsThatReadIt) {
    const ContentVariable content("/nonexistent/sc-content");
    const ParsedCommandLine game = parse({"--headless"});
    EXPECT_FALSE(game.run);
    EXPECT_EQ(game.exitCode, 2);
    EXPECT_NE(game.message.find("/nonexistent/sc-content ($STEELCONVOY_CONTENT) does not exist"),
              std::string::npos)
        << game.message;
    for (const char* storeOnly : {"--list-notifications", "--deliver-reminders"}) {
        const ParsedCommandLine p = parse({storeOnly});
        EXPECT_TRUE(p.run) << storeOnly << ": " << p.message;
    }
    EXPECT_TRUE(parse({"--deliver-reminders"}).options.deliverReminders);
}

// Each row breaks one rule: both sides of a size are needed, joined by "x" and above zero; levels
// count from 1 while trucks count from 0; a seed is a whole number; --frames needs a value; loose
// words are refused. --autoplay-fall is refused only for lack of --autoplay, as the two together
// are accepted above.
TEST(CommandLineTest, BadValuesStopWithOneLine) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{{"--size", "0x600"},
                                                                                      {"--size", "800x"},
                                                                                      {"--size", "800*600"},
                                                                                      {"--level", "0"},
                                                                                      {"--truck", "-1"},
                                                                                      {"--seed", "1.5"},
                                                                                      {"--frames"},
                                                                                      {"stray"},
                                                                                      {"--headless=maybe"},
                                                                                      {"--autoplay-fall"}}) {
        const ParsedCommandLine p = parse(args);
        EXPECT_FALSE(p.run) << args[0];
        EXPECT_EQ(p.exitCode, 2) << args[0];
        EXPECT_EQ(p.message.find('\n'), std::string::npos) << p.message;
        EXPECT_FALSE(p.message.empty());
    }
}

}  // namespace
