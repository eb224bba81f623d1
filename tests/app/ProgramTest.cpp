// The steelconvoy program as a player or a test script runs it: options, exit codes, messages,
// and runs that are the same every time.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <regex>

#include "ProgramRunner.h"
#include "tests/platform/core/ContentFixture.h"

using namespace sc::test;
using ::testing::HasSubstr;

namespace {

// Starts the program as a child process against a small content folder made for the test, then
// judges it from outside by its exit code, its output and the files it leaves. SetUp writes the
// scenes, writeWork puts down input timelines, run starts the program in the work folder, and
// readWork with dumpField pick apart what it wrote there. Since the child starts in work, tests
// name their files without a path. content must stay declared before work, whose initialiser calls
// content.dir().
struct ProgramTest : ::testing::Test {
    ContentFixture content{R"({"scenes": ["Yard", "Garage"]})"};
    std::filesystem::path work = std::filesystem::path(content.dir()) / "work";

    void SetUp() override {
        content.scene("Yard", R"({"objects": [{"name": "Crate", "position": [1, 2, 0]}]})");
        content.scene("Garage", R"({"objects": [{"name": "Truck"}]})");
        // Broken is not in project.json's scene list, yet --scene can name it: the case below
        // expects a complaint about its component type, not about an unknown scene.
        content.scene("Broken", R"({"objects": [{"name": "Bad", "components": [{"type": "NoSuchType"}]}]})");
        std::filesystem::create_directories(work);
    }

    // The common options go in front, so a case can give --content again and have its later value
    // count, and a trailing --frames really has no value after it.
    ProgramResult run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--headless", "--content", content.dir()});
        return runProgram(work, args);
    }
    // The stream is a temporary that closes at the end of the statement, so the text is in the
    // file before a run starts.
    void writeWork(const std::string& name, const std::string& text) { std::ofstream(work / name) << text; }
    std::string readWork(const std::string& name) { return readText(work / name); }
};

// Returns the raw text after the first occurrence of the key, up to the next comma or line end:
// "frame": 12, gives 12. Strings keep their quotes, and a key that is not found gives an empty
// string. The key goes into the pattern unescaped, so it must hold no regex characters.
std::string dumpField(const std::string& dump, const std::string& key) {
    std::smatch m;
    const std::regex field("\"" + key + "\": ([^,\\n]+)");
    return std::regex_search(dump, m, field) ? m[1].str() : "";
}

// args must not be empty, as failures print args[0]; message is a piece of text that the single
// error line has to contain.
struct BadCase {
    std::vector<std::string> args;
    const char* message;
};

TEST_F(ProgramTest, OptionsThatCannotWorkExitWithCodeTwoAndOneMessage) {
    writeWork("bad-timeline.txt", "0 key-down space\n4 fly away\n");
    // The length is given because a plain literal would end at the NUL: 11 characters up to the
    // space, then NUL, two high bytes and the newline make 15.
    writeWork("binary-timeline.txt", std::string("0 key-down \0\xff\xfe\n", 15));
    writeWork("nul-timeline.txt", std::string("0 key-down a\0b\n", 15));
    writeWork("escape-timeline.txt", "0 key-down \x1b[2J\n");
    const std::filesystem::path scenes = std::filesystem::path(content.dir()) / "scenes";
    // Opening a FIFO for reading waits for a writer, and none comes here: a program that opened it
    // before checking its type would hang, and the test with it.
    ASSERT_EQ(mkfifo((scenes / "Pipe.json").c_str(), 0644), 0);
    std::filesystem::create_directories(scenes / "Shelf.json");
    // Levels 11 and 0 fall outside the range, while level 1 passes that check and fails a step
    // later, because the fixture has no Theme1 scene.
    const std::vector<BadCase> cases = {
        {{"--bogus"}, "--bogus"},
        {{"--frames", "abc"}, "--frames: \"abc\" is not a whole number"},
        {{"--frames", "-3"}, "--frames: \"-3\" is not a whole number"},
        {{"--seconds", "soon"}, "--seconds: \"soon\" is not a number of seconds"},
        {{"--level", "11"}, "--level: \"11\" is not a whole number from 1 to 10"},
        {{"--level", "0"}, "--level: \"0\" is not a whole number from 1 to 10"},
        {{"--level", "1"}, "level 1 needs the theme scene \"Theme1\", which is not in "},
        {{"--truck", "5"}, "--truck: \"5\" is not a whole number from 0 to 4"},
        {{"--size", "big"}, "--size: \"big\" is not WIDTHxHEIGHT"},
        {{"--log-level", "loud"}, "--log-level"},
        {{"--scene", "Moon"}, "unknown scene \"Moon\""},
        {{"--scene", "Broken"}, "NoSuchType"},
        {{"--input", "missing.txt"}, "missing.txt: cannot be read"},
        {{"--input", "bad-timeline.txt"}, "bad-timeline.txt:2: unknown action \"fly\""},
        {{"--frames"}, "--frames"},
        {{"--frames", "99999999999999999999999"},
         "--frames: \"99999999999999999999999\" is not a whole number"},
        {{"--seconds", "nan"}, "--seconds: \"nan\" is not a number of seconds"},
        {{"--seconds", "1e400"}, "--seconds: \"1e400\" is not a number of seconds"},
        {{"--seconds", "-1"}, "--seconds: \"-1\" is not a number of seconds"},
        {{"--seed", "-1"}, "--seed: \"-1\" is not a whole number"},
        {{"--size", "0x0"}, "--size: \"0x0\" is not WIDTHxHEIGHT"},
        {{"--size", "100x"}, "--size: \"100x\" is not WIDTHxHEIGHT"},
        {{"--ads", "maybe"}, "--ads"},
        {{"--scene", "../Yard"}, "unknown scene \"../Yard\""},
        {{"--input", "."}, ".: cannot be read"},
        {{"--input", "binary-timeline.txt"}, "binary-timeline.txt:1:"},
        {{"--content", "/nonexistent/content"}, "content folder /nonexistent/content does not exist"},
        {{"--frames", "1", "--dump", "no/such/dir/d.json"}, "no/such/dir/d.json: cannot be written"},
        {{"--frames", "1", "--record", "no/such/dir/r.txt"}, "no/such/dir/r.txt: cannot be written"},
        {{"--input", ""}, "--input: the value is empty"},
        {{"--data-dir", ""}, "--data-dir: the value is empty"},
        {{"--dump", ""}, "--dump: the value is empty"},
        {{"--record", ""}, "--record: the value is empty"},
        {{"--scene", ""}, "--scene: the value is empty"},
        {{"--scene", "Pipe"}, "scenes/Pipe.json is a FIFO, not a regular file"},
        {{"--scene", "Shelf"}, "scenes/Shelf.json is a folder, not a regular file"},
        {{"--input", "nul-timeline.txt"}, "nul-timeline.txt:1: unknown key \"a\\x00b\" (key names are"},
        {{"--input", "escape-timeline.txt"}, "escape-timeline.txt:1: unknown key \"\\x1b[2J\""},
    };
    for (const BadCase& c : cases) {
        const ProgramResult r = run(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args[0];
        const std::vector<std::string> lines = r.errLines();
        // Fatal, since lines[0] below needs a line to exist.
        ASSERT_EQ(lines.size(), 1u) << c.args[0] << ":\n" << r.err;
        EXPECT_THAT(lines[0], HasSubstr(c.message));
        EXPECT_EQ(r.out, "") << c.args[0];
    }
}

TEST_F(ProgramTest, UnreadableProjectFileIsAContentError) {
    std::filesystem::remove(std::filesystem::path(content.dir()) / "project.json");
    const ProgramResult r = run({"--frames", "1"});
    EXPECT_EQ(r.exitCode, 2);
    ASSERT_EQ(r.errLines().size(), 1u) << r.err;
    EXPECT_THAT(r.err, HasSubstr("project.json: cannot be read"));
}

TEST_F(ProgramTest, SceneRunsTheFramesAskedAndTheDumpIsTheSameEveryTime) {
    writeWork("input.txt", "0 key-down space\n3 axis Vertical 1\n5 key-up space\n");
    const std::vector<std::string> args = {"--frames", "12", "--seed", "7", "--input", "input.txt"};
    // The two runs differ only in the name of the dump file, so any difference between the dumps
    // comes from the run itself.
    std::vector<std::string> first = args, second = args;
    first.insert(first.end(), {"--dump", "first.json"});
    second.insert(second.end(), {"--dump", "second.json"});
    ASSERT_EQ(run(first).exitCode, 0);
    ASSERT_EQ(run(second).exitCode, 0);
    const std::string dump = readWork("first.json");
    EXPECT_EQ(dumpField(dump, "scene"), "\"Yard\"") << "build index 0 by default";
    EXPECT_EQ(dumpField(dump, "frame"), "12");
    EXPECT_THAT(dump, HasSubstr("\"path\": \"Crate\""));
    EXPECT_EQ(dump, readWork("second.json"));
}

TEST_F(ProgramTest, OneSecondIsThirtyFiveFrames) {
    const ProgramResult r = run({"--scene", "Garage", "--seconds", "1", "--dump", "dump.json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string dump = readWork("dump.json");
    EXPECT_EQ(dumpField(dump, "scene"), "\"Garage\"");
    // One second is turned into 35 steps of 1/35 second, so the frame count and the game time have
    // to agree at the end.
    EXPECT_EQ(dumpField(dump, "frame"), "35");
    EXPECT_EQ(dumpField(dump, "time"), "1.0");
}

TEST_F(ProgramTest, RunEndsWhenTheGameAsksToQuit) {
    writeWork("quit.txt", "4 quit\n");
    // No --frames is given, so the quit in the timeline is what ends this run; the frame it falls
    // in still counts.
    const ProgramResult r = run({"--input", "quit.txt", "--dump", "dump.json"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(dumpField(readWork("dump.json"), "frame"), "5") << "frames 0 to 4";
}

TEST_F(ProgramTest, RecordingAReplayWritesTheSameTimeline) {
    writeWork("input.txt",
              "# a short drive\n0 key-down d\n2 pointer-down 100 200 id=1\n3 pointer-up 100 200 id=1\n"
              "3 ui-click \"Canvas/Pause\"\n6 key-up d\n");
    // Eight frames, 0 to 7, take in the last event at frame 6.
    ASSERT_EQ(run({"--frames", "8", "--input", "input.txt", "--record", "first.txt"}).exitCode, 0);
    const std::string recorded = readWork("first.txt");
    EXPECT_THAT(recorded, HasSubstr("2      pointer-down 100 200 id=1\n"));
    EXPECT_THAT(recorded, HasSubstr("3      ui-click \"Canvas/Pause\"\n"));
    EXPECT_THAT(recorded, HasSubstr("6      key-up d\n"));
    // The recording is itself the input now. Its padded layout has to parse again and come out
    // unchanged, which is why the comparison is with the first recording and not with the
    // handwritten input.
    ASSERT_EQ(run({"--frames", "8", "--input", "first.txt", "--record", "second.txt"}).exitCode, 0);
    EXPECT_EQ(readWork("second.txt"), recorded);
}

TEST_F(ProgramTest, HelpIsPrintedOnStandardOutput) {
    // Goes past run, so help has to work without a content folder.
    const ProgramResult r = runProgram(work, {"--help"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_THAT(r.out, HasSubstr("--headless"));
    EXPECT_THAT(r.out, HasSubstr("--record FILE"));
    EXPECT_EQ(r.err, "");
}

}  // namespace
