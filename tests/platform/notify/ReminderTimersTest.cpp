// The session timers for reminders while the game is closed, with stand-ins for systemd-run and
// systemctl that record their arguments exactly as they got them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FakeProgram.h"
#include "platform/notify/ReminderTimers.h"
#include "tests/platform/storage/LogCapture.h"

using namespace sc;
using namespace sc::test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr std::int64_t kNow = 1700000000;  // 2023-11-14 22:13:20 UTC

// Without a repeat, and with the time given in full, as the timers read the notification directly
// and no service or channel is involved.
ScheduledNotification reminder(int id, std::int64_t fireTime) {
    return {id, "channel_id", "Steel Convoy", "Come back", fireTime, 0};
}

class ReminderTimersTest : public ::testing::Test {
  protected:
    ReminderTimers::Programs fakes(int systemdRunExit = 0, const std::string& systemctlFirst = "") {
        return {writeFakeProgram(dir.path(), "systemd-run", systemdRunExit).string(),
                writeFakeProgram(dir.path(), "systemctl", 0, systemctlFirst).string()};
    }
    std::vector<std::vector<std::string>> calls(const std::string& name) {
        return fakeProgramCalls(dir.path(), name);
    }

    TempDir dir;
    // The command each timer should run; it has to appear unchanged after the "--" in the recorded
    // arguments.
    const std::vector<std::string> deliver = {"/opt/sc/bin/steelconvoy", "--deliver-reminders", "--data-dir",
                                              "/home/p/.local/share/steelconvoy"};
};

TEST_F(ReminderTimersTest, EachReminderGetsOneTimerThatRunsTheDeliveryAtItsTime) {
    ReminderTimers timers(deliver, fakes());
    LogCapture log;
    // The second time is 3 days and 61 seconds on, so the date and the minute both change:
    // 22:13:20 on the 14th becomes 22:14:21 on the 17th.
    EXPECT_TRUE(timers.startFor({reminder(1, kNow + 86400), reminder(3, kNow + 3 * 86400 + 61)}, kNow));
    // Builds the complete argument list, so an extra, missing or reordered argument fails the
    // test. The unit name joins the reminder's id and its fire time in seconds.
    const auto timer = [&](const std::string& unit, const std::string& description, const std::string& when) {
        std::vector<std::string> args = {"--user",
                                         "--quiet",
                                         "--collect",
                                         "--unit=" + unit,
                                         "--description=" + description,
                                         "--on-calendar=" + when,
                                         "--"};
        args.insert(args.end(), deliver.begin(), deliver.end());
        return args;
    };
    EXPECT_THAT(calls("systemd-run"),
                ElementsAre(timer("steelconvoy-reminder-1-1700086400", "Steel Convoy reminder 1",
                                  "2023-11-15 22:13:20 UTC"),
                            timer("steelconvoy-reminder-3-1700259261", "Steel Convoy reminder 3",
                                  "2023-11-17 22:14:21 UTC")));
    EXPECT_THAT(calls("systemctl"), IsEmpty());
    EXPECT_EQ(log.lines.size(), 0u) << log.all();
}

TEST_F(ReminderTimersTest, AReminderAlreadyDueFiresASecondFromNow) {
    ReminderTimers timers(deliver, fakes());
    timers.startFor({reminder(2, kNow - 600)}, kNow);
    ASSERT_EQ(calls("systemd-run").size(), 1u);
    EXPECT_EQ(calls("systemd-run")[0][3], "--unit=steelconvoy-reminder-2-1699999400");
    // The calendar time is moved to kNow + 1, since a moment already past would not come round
    // again. The unit name still carries the original fire time, kNow - 600.
    EXPECT_EQ(calls("systemd-run")[0][5], "--on-calendar=2023-11-14 22:13:21 UTC");
}

TEST_F(ReminderTimersTest, StoppingEndsEveryReminderTimerBeforeNewOnesStart) {
    // The stand-in systemctl takes a while; the timers must not start before it is done.
    const std::string stopped = (dir / "stopped").string();
    // The marker file appears only after the sleep, so its presence shows that systemctl ran to
    // its end.
    ReminderTimers timers(deliver, fakes(0, "sleep 0.3; touch '" + stopped + "'"));
    timers.stopAll();
    // Replaces systemd-run with one that fails with code 9 while the marker is missing. Starting
    // too early therefore makes startFor return false, wherever the waiting is done.
    writeFakeProgram(dir.path(), "systemd-run", 0, "[ -e '" + stopped + "' ] || exit 9");
    EXPECT_TRUE(timers.startFor({reminder(1, kNow + 60)}, kNow)) << "systemd-run ran before the stop ended";
    // The pattern reaches systemctl with its star in place; systemctl matches it against the
    // loaded units itself, so no shell is needed.
    EXPECT_THAT(calls("systemctl"),
                ElementsAre(std::vector<std::string>{"--user", "stop", "steelconvoy-reminder-*.timer"}));
}

TEST_F(ReminderTimersTest, WithoutAUserSessionManagerItSaysSoOnceAndGivesUp) {
    struct Case {
        const char* what;
        ReminderTimers::Programs programs;
        const char* reason;
    };
    // The first case has a program that starts and reports failure, the second a path with no
    // program behind it. Both must end in the same way and differ only in the logged reason.
    const std::vector<Case> cases = {
        {"systemd-run fails", fakes(1), "systemd-run --user failed with code 1"},
        {"no systemd-run", {(dir / "no-such-systemd-run").string(), "systemctl"}, "cannot be started"},
    };
    for (const Case& c : cases) {
        // Clears the calls recorded by the previous case so that the count below starts from
        // nothing; remove does not mind a file that is not there.
        std::filesystem::remove(dir / "systemd-run.calls");
        ReminderTimers timers(deliver, c.programs);
        LogCapture log;
        EXPECT_FALSE(timers.startFor({reminder(1, kNow + 60), reminder(2, kNow + 120)}, kNow)) << c.what;
        // The same object is asked again after failing: it must still return false but add no log
        // line, as the counts of one below show.
        EXPECT_FALSE(timers.startFor({reminder(1, kNow + 60)}, kNow)) << c.what;
        EXPECT_EQ(log.count(LogLevel::Info, "no user session manager"), 1) << c.what << ": " << log.all();
        EXPECT_EQ(log.count(LogLevel::Info, c.reason), 1) << c.what << ": " << log.all();
        EXPECT_EQ(log.count(LogLevel::Info, "show at its next start"), 1) << c.what;
        EXPECT_EQ(log.count(LogLevel::Error), 0) << c.what;
        // One call in the first case, although two reminders were given, and none in the second,
        // where nothing could be started.
        EXPECT_LE(calls("systemd-run").size(), 1u) << c.what << ": no second try after the first failed";
    }
}

TEST_F(ReminderTimersTest, ArgumentsReachTheProgramUntouchedByAnyShell) {
    const std::string ran = (dir / "ran").string();
    // The path with a space would be split by a shell, the two touch commands would create the
    // file "ran", and the star would be expanded to file names.
    const std::vector<std::string> odd = {"/opt/my games/steelconvoy", "--deliver-reminders", "--data-dir",
                                          "/tmp/$(touch " + ran + ") `touch " + ran + "`; *"};
    ReminderTimers timers(odd, fakes());
    timers.startFor({reminder(1, kNow + 60)}, kNow);
    ASSERT_EQ(calls("systemd-run").size(), 1u);
    const std::vector<std::string> args = calls("systemd-run")[0];
    // The command is the last four arguments, whatever options stand in front of it.
    EXPECT_EQ(std::vector<std::string>(args.end() - 4, args.end()), odd);
    EXPECT_FALSE(std::filesystem::exists(ran));
}

TEST(ReminderTimersCalendar, TimesAreWrittenInUtcAsSystemdReadsThem) {
    EXPECT_EQ(ReminderTimers::calendarTime(0), "1970-01-01 00:00:00 UTC");
    EXPECT_EQ(ReminderTimers::calendarTime(kNow), "2023-11-14 22:13:20 UTC");
    // The last second with a four-digit year. The value needs more than 32 bits, so it also checks
    // that the time is not cut short on the way.
    EXPECT_EQ(ReminderTimers::calendarTime(253402300799), "9999-12-31 23:59:59 UTC");
}

}  // namespace
