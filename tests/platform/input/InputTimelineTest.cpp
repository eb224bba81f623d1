/*
 * Checks the timeline text format, its error messages, playback and recording. parse turns text
 * into entries, apply feeds the entries of one frame to an input module, and a recorder attached
 * to such a module collects entries that toText writes in the same format. Together they form a
 * loop: events are recorded, written, parsed, replayed and recorded again, and the two recordings
 * must match. Timelines hold positions in canvas units from the bottom left, while events carry
 * window pixels from the top left, so playback and recording convert between them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "InputHarness.h"
#include "platform/input/Input.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputTimeline.h"

using namespace sc;
using namespace sc::test;
using Action = TimelineEntry::Action;
using Type = InputEvent::Type;
using ::testing::HasSubstr;

namespace {

const char* const example = R"(# frame  action  args
0   key-down space
12  key-up space
20  axis Vertical 1          # holds the raw axis value until changed
30  pointer-down 960 540     # canvas units, pointer 0 (optional id=2)
31  pointer-up 960 540
40  ui-press "Canvas/Controls/MoveFront"
55  ui-release "Canvas/Controls/MoveFront"
60  ui-click "Canvas/Pause"
)";

TEST(InputTimelineTest, ReadsTheHandWrittenForm) {
    const InputTimeline t = InputTimeline::parse(example, "run.txt");
    ASSERT_EQ(t.entries().size(), 8u);
    const TimelineEntry& axis = t.entries()[2];
    EXPECT_EQ(axis.frame, 20u);
    EXPECT_EQ(axis.action, Action::Axis);
    EXPECT_EQ(axis.name, "Vertical");
    EXPECT_EQ(axis.value, 1.0f);
    EXPECT_EQ(axis.line, 4);
    const TimelineEntry& down = t.entries()[3];
    EXPECT_EQ(down.action, Action::PointerDown);
    EXPECT_EQ(down.x, 960.0f);
    EXPECT_EQ(down.y, 540.0f);
    // No id= was given, so the pointer defaults to 0.
    EXPECT_EQ(down.id, 0);
    EXPECT_EQ(t.entries()[5].name, "Canvas/Controls/MoveFront");
    EXPECT_EQ(t.entries()[7].action, Action::UiClick);

    // Both id= and button= end up in the id field, two entries may share a frame, and quotes keep
    // a name with a space together.
    const InputTimeline extras = InputTimeline::parse(
        "3 pointer-move 1 2 id=2\n3 mouse-down 5 6 button=1\n4 key-down \"left shift\"\n"
        "5 pad-axis lefty -0.5\n5 quit\n",
        "x");
    EXPECT_EQ(extras.entries()[0].id, 2);
    EXPECT_EQ(extras.entries()[1].id, 1);
    EXPECT_EQ(extras.entries()[2].name, "left shift");
    EXPECT_EQ(extras.entries()[3].value, -0.5f);
    EXPECT_EQ(extras.entries()[4].action, Action::Quit);
}

struct ErrorCase {
    const char* text;
    const char* message;  // after "t.txt:"
};

TEST(InputTimelineTest, ProblemsNameTheLine) {
    const std::vector<ErrorCase> cases = {
        {"0 key-down space\n\n5 jump", "3: unknown action \"jump\" (known: key-down, key-up, axis,"},
        {"x key-down space", "1: bad frame number \"x\""},
        {"-1 key-down space", "1: bad frame number \"-1\""},
        {"# intro\n2 axis Vertical fast", "2: bad number \"fast\" for the value"},
        {"2 pointer-down 960 5x0", "1: bad number \"5x0\" for y"},
        {"10 key-down a\n9 key-up a", "2: frame 9 comes after frame 10: frames must not go backwards"},
        {"1 ui-click \"Canvas/Pause", "1: unterminated quote"},
        {"1 key-down spcae", "1: unknown key \"spcae\""},
        {"1 key-down left shift", "1: too many arguments for key-down: \"shift\""},
        {"1 key-down", "1: key-down needs a key name"},
        {"1 axis Vertical 2", "1: value 2 is outside -1..1"},
        {"1 axis Sideways 1", "1: unknown axis \"Sideways\""},
        {"1 pointer-down 1 2 finger=3",
         "1: unexpected \"finger=3\" after pointer-down x y: only id=N may follow"},
        {"1 mouse-down 1 2 button=7", "1: bad button \"7\": a whole number from 0 to 2"},
        {"1 pad-down jump", "1: unknown gamepad button \"jump\""},
        {"1 pad-axis leftz 0", "1: unknown gamepad axis \"leftz\""},
        {"1 quit now", "1: too many arguments for quit: \"now\""},
        {"1 ui-press \"\"", "1: ui-press needs an object path, not an empty name"},
        {"7", "1: frame 7 has no action"},
    };
    for (const ErrorCase& c : cases) {
        try {
            InputTimeline::parse(c.text, "t.txt");
            // Records the failure without leaving the test, so the remaining rows are still
            // checked.
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const InputTimelineError& e) {
            // Only part of the message has to match, which lets the first row stop partway through
            // the list of known actions.
            EXPECT_THAT(e.what(), HasSubstr(std::string("t.txt:") + c.message)) << c.text;
        }
    }
}

TEST(InputTimelineTest, MissingFileCannotBeRead) {
    // A failed load throws the same error type as a failed parse, but with the path alone, as
    // there is no line to name.
    const std::string path = (std::filesystem::temp_directory_path() / "sc-no-such-timeline.txt").string();
    try {
        InputTimeline::load(path);
        ADD_FAILURE() << "no error";
    } catch (const InputTimelineError& e) {
        EXPECT_EQ(std::string(e.what()), path + ": cannot be read");
    }
}

TEST(InputTimelineTest, ApplyFeedsEachFrameItsEntries) {
    const InputTimeline t = InputTimeline::parse(
        "0 key-down space\n1 pointer-down 960 1080 id=4\n1 ui-click \"Canvas/Pause\"\n2 key-up space\n", "t");
    InputHarness h;
    // apply has to come before frame(): it queues the entries for the frame about to run, and
    // frameCount still holds that frame's number. The other way round, each entry would arrive a
    // frame late or, for frame 0, not at all.
    auto step = [&] {
        t.apply(h.runtime.clock().frameCount, h.input);
        h.frame();
    };
    step();
    EXPECT_TRUE(Input::GetKeyDown("space"));
    EXPECT_TRUE(Input::pointers().empty());
    EXPECT_TRUE(h.input.takeUiCommands().empty());
    step();
    EXPECT_TRUE(Input::GetKey("space"));
    ASSERT_EQ(Input::pointers().size(), 1u);
    EXPECT_EQ(Input::pointers()[0].id, 4);
    // Canvas y 1080 is the top edge, which is pixel row 0. At the harness's starting size one
    // canvas unit is one pixel, so x stays 960.
    EXPECT_EQ(Input::pointers()[0].position, Vec2(960, 0));
    EXPECT_EQ(h.input.takeUiCommands(), (std::vector<UiCommand>{{UiCommand::Kind::Click, "Canvas/Pause"}}));
    EXPECT_TRUE(h.input.takeUiCommands().empty()) << "taken once";
    step();
    EXPECT_TRUE(Input::GetKeyUp("space"));
}

TEST(InputTimelineTest, UntakenUiCommandsAreDroppedNextFrame) {
    InputHarness h;
    h.input.pushUi({UiCommand::Kind::Press, "Canvas/Fire"});
    h.frame();
    // The first frame makes the command available and nobody takes it. The second must discard it,
    // or a late reader would act on an old press.
    h.frame();
    EXPECT_TRUE(h.input.takeUiCommands().empty());
}

// Plays `events` (per frame) through an input module with a recorder.
InputTimeline recordRun(const std::vector<std::vector<InputEvent>>& frames,
                        const std::vector<UiCommand>& ui) {
    // Declared before the harness so that it outlives the input module holding a pointer to it.
    InputRecorder recorder;
    InputHarness h;
    h.input.setRecorder(&recorder);
    for (std::size_t f = 0; f < frames.size(); ++f) {
        for (const InputEvent& e : frames[f])
            h.push(e);
        // The UI commands join frame 1, after its device events, so they are recorded beside
        // ordinary input.
        if (f == 1) {
            for (const UiCommand& c : ui)
                h.input.pushUi(c);
        }
        h.frame();
    }
    return recorder.timeline();
}

TEST(InputTimelineTest, RecordingParsesBackToTheSameEntriesAndReplaysTheSame) {
    InputEvent resize;
    resize.type = Type::Resize;
    resize.x = 1280;
    resize.y = 720;
    InputEvent quit;
    quit.type = Type::Quit;
    // Per frame these record 4, 2, 0, 5 and 4 entries, the resize not counted. With the three UI
    // commands in frame 1 that makes 18. The empty frame checks that a gap in the numbering
    // survives.
    const std::vector<std::vector<InputEvent>> frames = {
        {keyDown("Space"), keyDown("left shift"), at(Type::TouchDown, 0, 960, 540),
         at(Type::TouchDown, 2, 10, 20)},
        {valued(Type::AxisValue, "Vertical", -0.75f), at(Type::TouchMove, 2, 11.5f, 21.25f), resize},
        {},
        {keyUp("space"), at(Type::TouchUp, 0, 961, 541), at(Type::MouseMove, 0, 100, 200),
         at(Type::MouseDown, 0, 100, 200), at(Type::MouseUp, 2, 101, 201)},
        {padDown("a"), padUp("a"), valued(Type::PadAxis, "leftx", 0.3f), quit},
    };
    // The space, the quotes and the backslash check that toText escapes names in a way parse can
    // undo.
    const std::vector<UiCommand> ui = {{UiCommand::Kind::Press, "Canvas/Controls/Move Front"},
                                       {UiCommand::Kind::Release, "Canvas/\"Odd\"\\Name"},
                                       {UiCommand::Kind::Click, "Canvas/Pause"}};
    const InputTimeline recorded = recordRun(frames, ui);
    ASSERT_EQ(recorded.entries().size(), 18u) << "every event but the resize, and the three UI commands";
    // The event said "Space"; the recording holds the lower-case name.
    EXPECT_EQ(recorded.entries()[0].name, "space");
    // 540 is the middle of a 1080-high window, so flipping the y axis leaves it unchanged.
    EXPECT_EQ(recorded.entries()[2].y, 540.0f);

    const std::string text = recorded.toText();
    const InputTimeline parsed = InputTimeline::parse(text, "recorded");
    // Values are compared exactly, so the text has to carry enough digits to read back the same
    // floats.
    EXPECT_EQ(parsed.entries(), recorded.entries()) << text;

    // Replaying the recording (with the same window size change) records the same again.
    InputRecorder again;
    InputHarness h;
    h.input.setRecorder(&again);
    for (std::uint64_t f = 0; f < frames.size(); ++f) {
        // The recording leaves out the resize, so the replay sets the size itself. The resize was
        // the last event of frame 1, so the new size first matters in frame 2; setting it earlier
        // would shift the touch move of frame 1.
        if (f == 2) h.input.setCanvasMapping(1280, 720);
        parsed.apply(f, h.input);
        h.frame();
    }
    // Stops here on a mismatch, because the loop below indexes both lists.
    ASSERT_EQ(again.timeline().entries().size(), recorded.entries().size());
    for (std::size_t i = 0; i < recorded.entries().size(); ++i) {
        const TimelineEntry& a = recorded.entries()[i];
        const TimelineEntry& b = again.timeline().entries()[i];
        EXPECT_EQ(a.frame, b.frame) << i;
        EXPECT_EQ(a.action, b.action) << i;
        EXPECT_EQ(a.name, b.name) << i;
        EXPECT_EQ(a.id, b.id) << i;
        // The replay turned canvas units into pixels and back again, which can round, so positions
        // get a small tolerance. The other fields pass through unconverted and must be equal.
        EXPECT_NEAR(a.x, b.x, 1e-3f) << i;
        EXPECT_NEAR(a.y, b.y, 1e-3f) << i;
        EXPECT_EQ(a.value, b.value) << i;
    }
    // The quit entry in the last frame was really carried out on replay, not just copied into the
    // second recording.
    EXPECT_TRUE(h.runtime.quitRequested());
}

TEST(InputTimelineTest, SaveThenLoadGivesTheSameEntries) {
    const InputTimeline t = InputTimeline::parse(example, "run.txt");
    const std::string path = (std::filesystem::temp_directory_path() / "sc-timeline-save.txt").string();
    t.save(path);
    const InputTimeline back = InputTimeline::load(path);
    // Removed before the comparison, so a mismatch leaves no file behind.
    std::filesystem::remove(path);
    EXPECT_EQ(back.entries(), t.entries());
}

}  // namespace
