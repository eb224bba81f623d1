// A window run on the player's own progress (no --data-dir): a reminder that fell due while the
// game was closed shows as it starts, the session's reminder timers are stopped while it runs and
// set again, one per reminder, as it closes. Stand-ins for notify-send, systemctl and systemd-run
// on PATH record every call. Skips when no GL window can be made here.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>

#include "ProgramRunner.h"
#include "platform/notify/NotificationService.h"
#include "platform/notify/ReminderTimers.h"
#include "platform/notify/ScheduleCodec.h"
#include "platform/storage/PrefsStore.h"
#include "tests/platform/notify/FakeProgram.h"
#include "tests/platform/storage/TempDir.h"

using namespace sc;
using namespace sc::test;
using ::testing::ElementsAre;

namespace {

class EnvironmentVariable {
  public:
    EnvironmentVariable(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~EnvironmentVariable() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(ClosedGameTimersTest, TheGameShowsWhatWasMissedAndLeavesOneTimerPerReminder) {
    unsetenv("SDL_VIDEODRIVER");
    setenv("LSAN_OPTIONS", "detect_leaks=0", 0);
    TempDir dir;
    const std::filesystem::path bin = dir / "bin";
    const std::filesystem::path work = dir / "work";
    const std::filesystem::path data = dir / "xdg/steelconvoy";
    for (const auto& d : {bin, work, data})
        std::filesystem::create_directories(d);
    for (const char* program : {"notify-send", "systemctl", "systemd-run"})
        writeFakeProgram(bin, program);
    const std::int64_t started = static_cast<std::int64_t>(std::time(nullptr));
    const ScheduledNotification missed{1, "channel_id", "Steel Convoy", "Missed while closed", started - 3600,
                                       0};
    PrefsStore::open(data.string())
        ->setString(NotificationService::kScheduleKey, ScheduleCodec::encode({missed}));

    const EnvironmentVariable path("PATH", bin.string() + ":" + std::getenv("PATH"));
    const EnvironmentVariable home("XDG_DATA_HOME", (dir / "xdg").string());
    const ProgramResult r = runProgram(work, {"--frames", "5", "--size", "640x360", "--log-level", "error"});
    if (r.exitCode == 2 && r.err.find("cannot open a window") != std::string::npos)
        GTEST_SKIP() << "no GL window here: " << r.err;
    ASSERT_EQ(r.exitCode, 0) << r.err;

    const auto shown = fakeProgramCalls(bin, "notify-send");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].back(), "Missed while closed");
    EXPECT_THAT(fakeProgramCalls(bin, "systemctl"),
                ElementsAre(std::vector<std::string>{"--user", "stop", "steelconvoy-reminder-*.timer"}));

    // The boot scene scheduled the game's reminders again; each has its timer.
    std::vector<ScheduledNotification> schedule;
    std::string error;
    ASSERT_TRUE(ScheduleCodec::decode(
        PrefsStore::open(data.string(), OpenMode::ReadOnly)->getString(NotificationService::kScheduleKey),
        schedule, error))
        << error;
    ASSERT_FALSE(schedule.empty());
    const auto timers = fakeProgramCalls(bin, "systemd-run");
    ASSERT_EQ(timers.size(), schedule.size());
    const std::string program = std::filesystem::weakly_canonical(SC_PROGRAM).string();
    for (std::size_t i = 0; i < schedule.size(); ++i) {
        const ScheduledNotification& n = schedule[i];
        EXPECT_GT(n.fireTime, started) << "reminder " << n.id;
        EXPECT_EQ(timers[i], (std::vector<std::string>{
                                 "--user", "--quiet", "--collect", "--unit=" + ReminderTimers::unitName(n),
                                 "--description=Steel Convoy reminder " + std::to_string(n.id),
                                 "--on-calendar=" + ReminderTimers::calendarTime(n.fireTime), "--", program,
                                 "--deliver-reminders", "--data-dir", data.string()}));
    }
}

}  // namespace
