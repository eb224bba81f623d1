// Scheduling, replacing, cancelling and due detection, with the wall clock set by hand.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "NotifyFixture.h"
#include "platform/notify/ScheduleCodec.h"
#include "tests/platform/storage/LogCapture.h"
#include "tests/platform/storage/TempDir.h"

using namespace sc;
using namespace sc::test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Each test starts with an empty store in memory, the single channel "channel_id" and the clock at
// kStart, all set by the base class.
class NotificationServiceTest : public NotifyFixture {};

// Reduces a list to its ids in the same order, so one matcher checks both which notifications are
// there and how they are sorted.
std::vector<int> ids(const std::vector<ScheduledNotification>& list) {
    std::vector<int> out;
    for (const auto& n : list)
        out.push_back(n.id);
    return out;
}

TEST_F(NotificationServiceTest, SchedulingAnIdAgainReplacesIt) {
    ASSERT_TRUE(NotificationService::schedule(reminder(1, kStart + 10, "first")));
    ASSERT_TRUE(NotificationService::schedule(reminder(2, kStart + 5)));
    ASSERT_TRUE(NotificationService::schedule(reminder(1, kStart + 20, "second")));
    const auto pending = NotificationService::pending();
    // Id 2 comes first because the list is sorted by fire time: the replacement moved id 1 from 10
    // to 20 seconds, behind id 2 at 5.
    ASSERT_THAT(ids(pending), ElementsAre(2, 1));
    EXPECT_EQ(pending[1].text, "second");
    EXPECT_EQ(pending[1].fireTime, kStart + 20);
}

TEST_F(NotificationServiceTest, StartingAgainLaterMovesTheRemindersInsteadOfAddingMore) {
    auto scheduleAll = [] {
        const int delays[] = {24, 48, 72};  // hours
        // The ids are fixed at 1 to 3, which is what makes a second run replace the first. The
        // fire time of 0 is a placeholder, since scheduleIn works out the time from the clock and
        // the delay.
        for (int i = 0; i < 3; ++i)
            NotificationService::scheduleIn(reminder(i + 1, 0), delays[i] * kHour);
    };
    scheduleAll();
    now += kHour;
    scheduleAll();
    std::vector<std::int64_t> times;
    for (const auto& n : NotificationService::pending())
        times.push_back(n.fireTime);
    // The second run counts from an hour later, so the 24 hour reminder lands at 25 hours after
    // kStart, and there are still three entries and not six.
    EXPECT_THAT(times, ElementsAre(kStart + 25 * kHour, kStart + 49 * kHour, kStart + 73 * kHour));
}

TEST_F(NotificationServiceTest, PendingIsInFireOrderThenIdOrder) {
    // Ids 9 and 1 share second 20 and are added with the larger id first, so only the tie rule can
    // put 1 before 9.
    for (auto [id, at] : {std::pair{5, 30}, {3, 10}, {9, 20}, {1, 20}, {7, 0}})
        NotificationService::schedule(reminder(id, kStart + at));
    EXPECT_THAT(ids(NotificationService::pending()), ElementsAre(7, 3, 1, 9, 5));
}

TEST_F(NotificationServiceTest, CancelTakesOutOneIdAndCancelAllTheRest) {
    for (int id : {1, 2, 3})
        NotificationService::schedule(reminder(id, kStart + id));
    EXPECT_TRUE(NotificationService::cancel(2));
    // The result tells whether an entry was taken out, so a repeated cancel and an unknown id both
    // give false.
    EXPECT_FALSE(NotificationService::cancel(2));
    EXPECT_FALSE(NotificationService::cancel(42));
    EXPECT_THAT(ids(NotificationService::pending()), ElementsAre(1, 3));
    NotificationService::cancelAll();
    EXPECT_THAT(NotificationService::pending(), IsEmpty());
    // An empty schedule is stored as no key at all, not as a text with nothing in it.
    EXPECT_FALSE(Prefs::HasKey(NotificationService::kScheduleKey));
}

TEST_F(NotificationServiceTest, RefusedNotificationsChangeNothing) {
    NotificationService::schedule(reminder(1, kStart + 10));
    LogCapture log;
    // Every refused notification reuses id 1, so if one were accepted it would replace the good
    // entry and the last check would show it.
    ScheduledNotification elsewhere = reminder(1, kStart + 99, "other");
    elsewhere.channel = "no_such_channel";
    ScheduledNotification negativeRepeat = reminder(1, kStart + 99);
    negativeRepeat.repeatSeconds = -5;
    // The four cases are an unknown channel, a time below zero, a time one second past the latest
    // allowed and a negative repeat.
    for (const auto& bad :
         {elsewhere, reminder(1, -1), reminder(1, ScheduleCodec::kLatestTime + 1), negativeRepeat})
        EXPECT_FALSE(NotificationService::schedule(bad));
    // The clock is already at kStart, so adding INT64_MAX would not fit in 64 bits. The call has
    // to refuse instead of wrapping round to a time in the past.
    EXPECT_FALSE(NotificationService::scheduleIn(reminder(1, 0), INT64_MAX)) << "an overflowing delay";
    // Four refusals from the loop and one from the overflowing delay make five log lines.
    EXPECT_EQ(log.count(LogLevel::Error, "notification 1 not scheduled"), 5);
    EXPECT_EQ(log.count(LogLevel::Error, "\"no_such_channel\""), 1);
    EXPECT_THAT(NotificationService::pending(), ElementsAre(reminder(1, kStart + 10)));
}

TEST_F(NotificationServiceTest, ADeletedChannelKeepsItsNotificationsButTakesNoNewOnes) {
    NotificationService::schedule(reminder(1, kStart + 10));
    NotificationService::deleteChannel("channel_id");
    EXPECT_FALSE(NotificationService::findChannel("channel_id"));
    // The channel is checked when a notification is scheduled, not when the list is read, which is
    // why id 1 outlives its channel below.
    EXPECT_FALSE(NotificationService::schedule(reminder(2, kStart + 10)));
    EXPECT_THAT(ids(NotificationService::pending()), ElementsAre(1));
}

TEST_F(NotificationServiceTest, RegisteringAChannelIdAgainReplacesIt) {
    NotificationService::registerChannel({"channel_id", "Renamed", "", NotificationImportance::Low});
    ASSERT_EQ(NotificationService::channels().size(), 1u);
    EXPECT_EQ(NotificationService::findChannel("channel_id")->name, "Renamed");
}

TEST_F(NotificationServiceTest, DueNotificationsAreTakenOutInFireOrder) {
    for (auto [id, at] : {std::pair{1, 30}, {2, 10}, {3, 20}, {4, 31}})
        NotificationService::schedule(reminder(id, kStart + at));
    EXPECT_THAT(NotificationService::checkDue(kStart + 9), IsEmpty());
    EXPECT_THAT(ids(NotificationService::checkDue(kStart + 10)), ElementsAre(2)) << "due at its exact second";
    // The check takes everything up to and including the given second: 20 and 30 go, and 31 stays
    // pending.
    EXPECT_THAT(ids(NotificationService::checkDue(kStart + 30)), ElementsAre(3, 1));
    EXPECT_THAT(NotificationService::checkDue(kStart + 30), IsEmpty()) << "each is delivered once";
    EXPECT_THAT(ids(NotificationService::pending()), ElementsAre(4));
}

TEST_F(NotificationServiceTest, ADelayOfZeroIsDueAtOnce) {
    ASSERT_TRUE(NotificationService::scheduleIn(reminder(1, 0), 0));
    EXPECT_THAT(ids(NotificationService::checkDue(now)), ElementsAre(1));
}

TEST_F(NotificationServiceTest, ARepeatingNotificationComesBackOncePerDueCheck) {
    ScheduledNotification daily = reminder(1, kStart + 100);
    daily.repeatSeconds = 24 * kHour;
    NotificationService::schedule(daily);

    auto due = NotificationService::checkDue(kStart + 100);
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].fireTime, kStart + 100) << "reported as it was due";
    // A repeating entry is not removed when it falls due; it goes back into the schedule with a
    // later fire time, while the returned copy keeps the old one.
    EXPECT_EQ(NotificationService::pending()[0].fireTime, kStart + 100 + 24 * kHour);

    // Five days away: one notification, and the next one after the return.
    due = NotificationService::checkDue(kStart + 100 + 5 * 24 * kHour + 7);
    EXPECT_EQ(due.size(), 1u);
    // The next time moves in whole periods from the original fire time, not from the time of the
    // check. Five days and 7 seconds after the first one, days 1 to 5 have passed, so day 6 is
    // next and the 7 seconds leave no drift.
    EXPECT_EQ(NotificationService::pending()[0].fireTime, kStart + 100 + 6 * 24 * kHour);
}

TEST_F(NotificationServiceTest, TheScheduleIsKeptInTheProgressStore) {
    // Tabs separate the stored fields, newlines end the entries and a backslash starts an escape,
    // so the text holds all three. The final backslash followed by a letter t must come back as
    // those two characters and not as a tab.
    ScheduledNotification odd = reminder(7, kStart + 10, "tab\there, line\nbreak, back\\slash \\t");
    odd.title = "\\n\t\r";
    odd.repeatSeconds = 60;
    NotificationService::schedule(odd);
    NotificationService::schedule(reminder(8, kStart + 20));
    // rfind with position 0 can only match at the start, so this checks that the stored text
    // begins with the header line.
    EXPECT_EQ(Prefs::GetString(NotificationService::kScheduleKey).rfind("notify-schedule 1\n", 0), 0u);

    // Reset clears the service's own state but leaves the store alone, so the next read has to
    // decode the schedule from its text.
    NotificationService::reset();
    EXPECT_THAT(NotificationService::pending(), ElementsAre(odd, reminder(8, kStart + 20)))
        << "the channels are gone, the schedule is not";
}

TEST_F(NotificationServiceTest, TheScheduleSurvivesReopeningTheDatabase) {
    TempDir dir;
    Prefs::use(PrefsStore::open(dir.str()));
    NotificationService::schedule(reminder(3, kStart + 10, "written to disk"));
    // The store on disk is let go before it is opened again, so the entry found afterwards must
    // have been read from the directory.
    Prefs::use(nullptr);
    EXPECT_THAT(NotificationService::pending(), IsEmpty()) << "a fresh store in memory";

    Prefs::use(PrefsStore::open(dir.str()));
    EXPECT_THAT(NotificationService::pending(), ElementsAre(reminder(3, kStart + 10, "written to disk")));
}

class DamagedScheduleTest : public NotifyFixture, public ::testing::WithParamInterface<const char*> {};

// Damage must not stop the game from scheduling: the bad text moves to a second key, the schedule
// counts as empty and new entries are accepted again.
TEST_P(DamagedScheduleTest, GivesAnEmptyScheduleALogLineAndKeepsTheText) {
    const std::string damaged = GetParam();
    Prefs::SetString(NotificationService::kScheduleKey, damaged);
    LogCapture log;
    EXPECT_THAT(NotificationService::pending(), IsEmpty());
    EXPECT_EQ(log.count(LogLevel::Error, "notification schedule is damaged"), 1) << log.all();
    EXPECT_EQ(Prefs::GetString(NotificationService::kDamagedKey), damaged);

    // A second read finds the schedule key already cleared, so the error count stays at one.
    EXPECT_THAT(NotificationService::checkDue(kStart + 1000), IsEmpty());
    EXPECT_EQ(log.count(LogLevel::Error), 1) << "moved aside, so reported once";
    ASSERT_TRUE(NotificationService::schedule(reminder(1, kStart + 5)));
    EXPECT_THAT(ids(NotificationService::pending()), ElementsAre(1));
    EXPECT_EQ(Prefs::GetString(NotificationService::kDamagedKey), damaged) << "never overwritten";
}

// The header cases are a wrong text, a missing newline, another version and an empty line. The
// entries then have five or seven fields instead of six, an id or time that is not a plain number,
// a negative repeat, a time too large for 64 bits, an unknown escape, a backslash with nothing
// after it, the same id twice, and a blank line between two entries. One bad entry is enough to
// reject the whole text.
INSTANTIATE_TEST_SUITE_P(
    Texts, DamagedScheduleTest,
    ::testing::Values("garbage", "notify-schedule 1", "notify-schedule 2\n", "\n",
                      "notify-schedule 1\n1\tchannel_id\t1700000000\t0\tTest\n",
                      "notify-schedule 1\n1\tchannel_id\t1700000000\t0\tTest\tCome back\textra\n",
                      "notify-schedule 1\nx\tchannel_id\t1700000000\t0\tTest\tCome back\n",
                      "notify-schedule 1\n1\tchannel_id\t17e8\t0\tTest\tCome back\n",
                      "notify-schedule 1\n1\tchannel_id\t1700000000\t-1\tTest\tCome back\n",
                      "notify-schedule 1\n1\tchannel_id\t99999999999999999999\t0\tTest\tCome back\n",
                      "notify-schedule 1\n1\tchannel_id\t1700000000\t0\tTe\\qst\tCome back\n",
                      "notify-schedule 1\n1\tchannel_id\t1700000000\t0\tTest\tCome back\\\n",
                      "notify-schedule 1\n1\tc\t1\t0\tT\tA\n1\tc\t2\t0\tT\tB\n",
                      "notify-schedule 1\n1\tc\t1\t0\tT\tA\n\n2\tc\t2\t0\tT\tB\n"));

TEST_F(NotificationServiceTest, ANumberUnderTheKeyIsDamageToo) {
    Prefs::SetInt(NotificationService::kScheduleKey, 12);
    LogCapture log;
    EXPECT_THAT(NotificationService::pending(), IsEmpty());
    EXPECT_EQ(log.count(LogLevel::Error, "not text"), 1);
    // The number is moved as a number, so the damaged key holds whatever was found, in its own
    // type.
    EXPECT_EQ(Prefs::GetInt(NotificationService::kDamagedKey), 12);
    EXPECT_FALSE(Prefs::HasKey(NotificationService::kScheduleKey));
}

// Sets the local time zone for one test (a POSIX zone rule, so no zone database is needed).
class LocalZone {
  public:
    explicit LocalZone(const char* rule) {
        // The old value is copied before setenv, because the pointer from getenv may no longer be
        // valid once the variable changes.
        if (const char* tz = std::getenv("TZ")) before_ = tz;
        setenv("TZ", rule, 1);
        // The C library keeps its own parsed copy of the zone, so tzset has to run after each
        // change of TZ.
        tzset();
    }
    ~LocalZone() {
        if (before_)
            setenv("TZ", before_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

  private:
    // Empty when TZ was not set at all. That differs from a TZ set to an empty string, so the
    // destructor then removes the variable instead of setting it.
    std::optional<std::string> before_;
};

TEST_F(NotificationServiceTest, ListingShowsEachNotificationOnOneLine) {
    LocalZone utc("UTC0");
    EXPECT_THAT(NotificationService::listLines(now), ElementsAre("no notifications scheduled"));

    // 90061 seconds is 86400 + 3600 + 60 + 1, so each unit of the remaining time shows up once as
    // "1d 1h 1m 1s". The newline in the text checks that an entry is still listed on one line,
    // with the break written as an escape.
    ScheduledNotification daily = reminder(1, kStart + 90061, "Your truck\nis waiting");
    daily.repeatSeconds = 24 * kHour;
    NotificationService::schedule(daily);
    // A minute in the past: it is listed as "(due)" and comes first, since reading the list does
    // not take due entries out.
    NotificationService::schedule(reminder(2, kStart - 60));
    EXPECT_THAT(NotificationService::listLines(now),
                ElementsAre("#2 on channel_id at 2023-11-14 22:12:20 UTC (due): Test — Come back",
                            "#1 on channel_id at 2023-11-15 23:14:21 UTC (in 1d 1h 1m 1s), every 1d: "
                            "Test — Your truck\\nis waiting"));
}

TEST_F(NotificationServiceTest, ListingGivesTheLocalTimeOfThePlayersZone) {
    NotificationService::schedule(reminder(1, kStart + kHour));
    {
        // POSIX rules count westwards, so "-2" lies east of UTC. The reminder at 23:13:20 UTC is
        // shown as 01:13:20 on the next day.
        LocalZone east("SCT-2");  // two hours ahead of UTC
        EXPECT_THAT(NotificationService::listLines(now),
                    ElementsAre("#1 on channel_id at 2023-11-15 01:13:20 SCT (in 1h): Test — Come back"));
    }
    // The block above has ended, so the first zone is already undone and this object saves the
    // value TZ had before the test.
    LocalZone west("SCW5");  // five hours behind
    EXPECT_THAT(NotificationService::listLines(now),
                ElementsAre("#1 on channel_id at 2023-11-14 18:13:20 SCW (in 1h): Test — Come back"));
}

}  // namespace
