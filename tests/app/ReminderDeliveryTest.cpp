// `steelconvoy --deliver-reminders`, as the session's timers run it: stand-ins for notify-send,
// systemctl and systemd-run on PATH record what the program asked of them, argument by argument.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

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
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

class ReminderDeliveryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The data folder is left out on purpose: one test relies on it not existing until store
        // is called.
        std::filesystem::create_directories(bin);
        std::filesystem::create_directories(work);
        writeFakeProgram(bin, "notify-send");
        writeFakeProgram(bin, "systemctl");
        writeFakeProgram(bin, "systemd-run");
        oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
    }
    void TearDown() override { setenv("PATH", oldPath.c_str(), 1); }

    // Uses the same key and encoding as the notification service, so the program finds the
    // schedule where it would have saved it itself.
    void store(const std::vector<ScheduledNotification>& schedule) {
        PrefsStore::open(data.string())
            ->setString(NotificationService::kScheduleKey, ScheduleCodec::encode(schedule));
    }
    std::vector<ScheduledNotification> stored() {
        std::vector<ScheduledNotification> schedule;
        std::string error;
        // Read-only, so that looking at the result cannot change it.
        const auto file = PrefsStore::open(data.string(), OpenMode::ReadOnly);
        EXPECT_TRUE(
            ScheduleCodec::decode(file->getString(NotificationService::kScheduleKey), schedule, error))
            << error;
        return schedule;
    }
    ProgramResult deliver() { return runProgram(work, {"--deliver-reminders", "--data-dir", data.string()}); }
    std::vector<std::vector<std::string>> calls(const std::string& name) {
        return fakeProgramCalls(bin, name);
    }

    TempDir dir;
    std::filesystem::path bin = dir / "bin";
    std::filesystem::path data = dir / "data";
    std::filesystem::path work = dir / "work";
    std::string oldPath;
    const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
    // Times are relative to one reading of the clock: this one fell due two minutes ago, the next
    // is two hours ahead, far too late to come due while the test runs.
    const ScheduledNotification due{1, "channel_id", "Steel Convoy", "Your trucks are waiting", now - 120, 0};
    const ScheduledNotification later{2, "channel_id", "Steel Convoy", "Coins are piling up", now + 7200, 0};
};

TEST_F(ReminderDeliveryTest, ShowsWhatIsDueAndSetsTheTimersAgainForTheRest) {
    store({due, later});
    const ProgramResult r = deliver();
    ASSERT_EQ(r.exitCode, 0) << r.err;

    // Title and text are separate arguments after "--", so neither can be taken for an option.
    EXPECT_THAT(calls("notify-send"), ElementsAre(std::vector<std::string>{
                                          "--app-name=Steel Convoy", "--icon=steelconvoy",
                                          "--hint=string:desktop-entry:steelconvoy", "--urgency=normal", "--",
                                          "Steel Convoy", "Your trucks are waiting"}));
    // One stop with a pattern covers the timers of earlier schedules; the pattern has to arrive as
    // it is, with no shell expanding it.
    EXPECT_THAT(calls("systemctl"),
                ElementsAre(std::vector<std::string>{"--user", "stop", "steelconvoy-reminder-*.timer"}));
    const std::string program = std::filesystem::weakly_canonical(SC_PROGRAM).string();
    // The unit name joins the reminder's id and its fire time, and the command after "--" repeats
    // this same delivery with the same data folder.
    EXPECT_THAT(calls("systemd-run"),
                ElementsAre(std::vector<std::string>{
                    "--user", "--quiet", "--collect",
                    "--unit=steelconvoy-reminder-2-" + std::to_string(later.fireTime),
                    "--description=Steel Convoy reminder 2",
                    "--on-calendar=" + ReminderTimers::calendarTime(later.fireTime), "--", program,
                    "--deliver-reminders", "--data-dir", data.string()}));
    // What was shown has left the stored schedule, which is what keeps the second delivery from
    // showing it again.
    EXPECT_THAT(stored(), ElementsAre(later));

    // The later one's own timer finds nothing new to show.
    ASSERT_EQ(deliver().exitCode, 0);
    EXPECT_EQ(calls("notify-send").size(), 1u);
    // The second run sets the remaining timer anew, so this count grows while the one for
    // notify-send stays at 1.
    EXPECT_EQ(calls("systemd-run").size(), 2u);
}

TEST_F(ReminderDeliveryTest, WithoutAUserSessionManagerItStillShowsWhatIsDueAndSaysSoOnce) {
    writeFakeProgram(bin, "systemd-run", 1);
    // Two reminders lie ahead, so two timers would be due; only then does a single systemd-run
    // call show that the program gave up after the first failure.
    store({due, later, {3, "channel_id", "Steel Convoy", "One more level?", now + 9000, 0}});
    const ProgramResult r = deliver();
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(calls("notify-send").size(), 1u);
    EXPECT_EQ(calls("systemd-run").size(), 1u) << "no second try";
    int lines = 0;
    for (const std::string& line : r.errLines())
        lines += line.find("no user session manager") != std::string::npos;
    EXPECT_EQ(lines, 1) << r.err;
    EXPECT_THAT(r.err, HasSubstr("show at its next start"));
    // The two reminders without a timer must stay stored, or the next start would have nothing to
    // show.
    EXPECT_EQ(stored().size(), 2u);
}

TEST_F(ReminderDeliveryTest, WithoutAProgressFileNothingRunsAndNoFileIsMade) {
    const ProgramResult r = deliver();
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Opening the store for writing could create the folder, so its absence shows that the
    // delivery left the disk alone.
    EXPECT_FALSE(std::filesystem::exists(data));
    EXPECT_THAT(calls("notify-send"), IsEmpty());
    EXPECT_THAT(calls("systemd-run"), IsEmpty());
}

}  // namespace
