// The desktop sink starts its program without a shell: a stand-in program on disk records the
// arguments it got, one by one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "platform/notify/DesktopNotificationSink.h"
#include "tests/platform/storage/LogCapture.h"
#include "tests/platform/storage/TempDir.h"

using namespace sc;
using namespace sc::test;
using ::testing::ElementsAre;

namespace {

// Writes a program that stores its arguments, each followed by a NUL byte, in `args`.
std::filesystem::path writeRecorder(const TempDir& dir) {
    const auto program = dir / "notify-send";
    // printf repeats its format for each argument, so the file holds one NUL-ended entry per
    // argument. An argument can contain a newline but never a NUL, which keeps the split
    // unambiguous.
    writeBytes(program, "#!/bin/sh\nprintf '%s\\0' \"$@\" > '" + (dir / "args").string() + "'\n");
    // The file is created as plain data and needs the execute bit before it can be started as a
    // program.
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    return program;
}

std::vector<std::string> recordedArgs(const TempDir& dir) {
    std::vector<std::string> args;
    const std::string bytes = readBytes(dir / "args");
    std::size_t start = 0;
    // Each NUL closes one argument, so "a\0b\0" gives "a" and "b", an empty argument is kept as an
    // empty string, and bytes after the last NUL are dropped.
    for (std::size_t at = bytes.find('\0'); at != std::string::npos; at = bytes.find('\0', start)) {
        args.push_back(bytes.substr(start, at - start));
        start = at + 1;
    }
    return args;
}

TEST(DesktopNotificationSinkTest, TitleAndTextArriveExactlyAsWritten) {
    TempDir dir;
    DesktopNotificationSink sink(writeRecorder(dir).string());
    // The title starts like an option and holds shell substitutions; the text adds quotes, a
    // newline and a pipe. Had a shell read either of them, the file "ran" could appear.
    const std::string title = "-u critical $(touch " + (dir / "ran").string() + ") `id`; echo";
    const std::string text = "line one\nline \"two\" 'three' | cat > " + (dir / "ran").string();
    LogCapture log;
    sink.deliver({1, "channel_id", title, text, 0, 0},
                 NotificationChannel{"channel_id", "Default Channel", "", NotificationImportance::High});
    // The recorder runs as a separate process, so its argument file can be read only after the
    // deliveries have been waited for.
    sink.waitForDeliveries();

    // The "--" ends the options, so a title that begins with "-u" is taken as text and not as a
    // flag.
    EXPECT_THAT(recordedArgs(dir), ElementsAre("--app-name=Steel Convoy", "--icon=steelconvoy",
                                               "--hint=string:desktop-entry:steelconvoy", "--urgency=normal",
                                               "--", title, text));
    EXPECT_FALSE(std::filesystem::exists(dir / "ran")) << "nothing was run by a shell";
    EXPECT_EQ(log.count(LogLevel::Info, "notification: " + title), 1);
}

TEST(DesktopNotificationSinkTest, LowImportanceChannelsAskForLowUrgency) {
    TempDir dir;
    DesktopNotificationSink sink(writeRecorder(dir).string());
    sink.deliver({1, "quiet", "T", "X", 0, 0},
                 NotificationChannel{"quiet", "Quiet", "", NotificationImportance::Low});
    sink.waitForDeliveries();
    // Index 3 is the urgency, after the app name, the icon and the hint; at() throws if fewer
    // arguments were recorded.
    EXPECT_EQ(recordedArgs(dir).at(3), "--urgency=low");
}

TEST(DesktopNotificationSinkTest, AMissingProgramIsSkippedSilently) {
    // One name is a full path into a directory that does not exist, the other a bare name without
    // any slash, so both ways of naming a program are tried.
    for (const char* program : {"/nonexistent/dir/notify-send", "sc-no-such-notify-program"}) {
        DesktopNotificationSink sink(program);
        LogCapture log;
        sink.deliver({1, "channel_id", "Test", "Come back", 0, 0}, std::nullopt);
        sink.deliver({2, "channel_id", "Test", "Again", 0, 0}, std::nullopt);
        sink.waitForDeliveries();
        // Asked only after the deliveries have finished, when the failed start is known.
        EXPECT_FALSE(sink.available()) << program;
        EXPECT_EQ(log.count(LogLevel::Error), 0);
        EXPECT_EQ(log.count(LogLevel::Info, "notification: Test"), 2) << "still logged";
    }
}

}  // namespace
