// Delivery from the frame loop: one check per second of real time, with the wall clock set by
// hand and frames of 1/35 s.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "NotifyFixture.h"
#include "platform/core/Runtime.h"
#include "platform/notify/LogNotificationSink.h"
#include "platform/notify/NotificationSystem.h"
#include "tests/platform/storage/LogCapture.h"

using namespace sc;
using namespace sc::test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Writes one line per delivery into a vector owned by the test, because the sink itself is handed
// over to the runtime and is out of the test's reach.
class RecordingSink : public NotificationSink {
  public:
    explicit RecordingSink(std::vector<std::string>& lines) : lines_(lines) {}
    void deliver(const ScheduledNotification& n, const std::optional<NotificationChannel>& channel) override {
        // A channel that is no longer registered arrives as an empty optional and is written as
        // "?".
        lines_.push_back(std::to_string(n.id) + " " + n.title + " on " + (channel ? channel->name : "?"));
    }

  private:
    std::vector<std::string>& lines_;
};

class NotificationSystemTest : public NotifyFixture {
  protected:
    NotificationSystemTest() {
        runtime.addSubsystem<NotificationSystem>(std::make_unique<RecordingSink>(delivered));
    }
    // 35 of these frames add up to one second, the time between two checks.
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime.frame(1.0f / 35);
    }

    Runtime runtime;
    std::vector<std::string> delivered;
};

TEST_F(NotificationSystemTest, WhatFallsDueIsDeliveredAtTheNextCheck) {
    NotificationService::schedule(reminder(1, kStart + 2));
    NotificationService::schedule(reminder(2, kStart + 60));
    frames(35 * 3);
    EXPECT_THAT(delivered, IsEmpty()) << "the wall clock has not moved";

    now += 2;
    // The 105 frames before end exactly on a check, so the next one comes with the 35th frame from
    // here. After 34 frames the reminder is due but not yet delivered.
    frames(34);
    EXPECT_THAT(delivered, IsEmpty()) << "the check comes once a second";
    frames(1);
    EXPECT_THAT(delivered, ElementsAre("1 Test on Default Channel"));
    frames(35 * 5);
    EXPECT_THAT(delivered, ElementsAre("1 Test on Default Channel"));
    EXPECT_EQ(NotificationService::pending().size(), 1u);
}

TEST_F(NotificationSystemTest, DeliveryGoesOnWhileTheGameIsPaused) {
    // With a time scale of 0 game time stands still, so the delivery must depend on real frame
    // time.
    runtime.clock().timeScale = 0;
    NotificationService::schedule(reminder(1, kStart + 1));
    frames(1);
    now += 1;
    frames(35);
    EXPECT_EQ(delivered.size(), 1u);
}

// Before the first scene runs, so the reminders it schedules again cannot replace them unseen.
TEST_F(NotificationSystemTest, WhatFellDueWhileTheGameWasClosedIsShownAsItStarts) {
    NotificationService::schedule(reminder(1, kStart - 10 * kHour));
    NotificationService::schedule(reminder(2, kStart));
    NotificationService::schedule(reminder(3, kStart + kHour));
    std::vector<std::string> shown;
    // A second runtime plays the new start of the game. The fixture's own runtime was set up while
    // the schedule was empty and runs no frames here, so it cannot take the reminders first.
    Runtime next;
    next.addSubsystem<NotificationSystem>(std::make_unique<RecordingSink>(shown));
    // No frame has run yet: adding the subsystem already makes the first check. Id 2 is due
    // exactly at the current second and counts too.
    EXPECT_THAT(shown, ElementsAre("1 Test on Default Channel", "2 Test on Default Channel"));
    NotificationService::schedule(reminder(1, kStart + 24 * kHour));  // as the boot scene does
    // Ids 1 and 2 were taken out when shown; id 1 is back with a later time and id 3 was never
    // due, which makes two.
    EXPECT_EQ(NotificationService::pending().size(), 2u);
    for (int i = 0; i < 35; ++i)
        next.frame(1.0f / 35);
    EXPECT_EQ(shown.size(), 2u) << "each shown once";
}

TEST_F(NotificationSystemTest, ANotificationOnAForgottenChannelIsStillDelivered) {
    NotificationService::schedule(reminder(1, kStart + 1));
    // Reset forgets the channels but the schedule stays in the store. The hand-set clock is given
    // again afterwards, so that the due time still follows `now`.
    NotificationService::reset();
    NotificationService::setClock([this] { return now; });
    now += 1;
    frames(35);
    EXPECT_THAT(delivered, ElementsAre("1 Test on ?"));
}

TEST(LogNotificationSinkTest, WritesTitleAndText) {
    LogCapture log;
    LogNotificationSink sink;
    sink.deliver({1, "channel_id", "Steel Convoy", "Your truck is waiting", 0, 0}, std::nullopt);
    EXPECT_THAT(log.lines,
                ElementsAre(std::pair{LogLevel::Info,
                                      std::string("notification: Steel Convoy — Your truck is waiting")}));
}

TEST(NotificationSinkTest, OnlyAWindowedRunGetsTheDesktopSink) {
    EXPECT_NE(dynamic_cast<LogNotificationSink*>(NotificationSink::forFrontEnd(false).get()), nullptr);
    // Only checks that a windowed run gets something other than the log sink; nothing is
    // delivered, so no real desktop message appears.
    EXPECT_EQ(dynamic_cast<LogNotificationSink*>(NotificationSink::forFrontEnd(true).get()), nullptr);
}

// Runs without the fixture, so it sets up the store, channel and clock itself and has to undo them
// at the end. The clock refers to the local `now`, which must not be used after the test returns.
TEST(NotificationSystemDefaultTest, WithoutASinkItLogs) {
    Prefs::use(PrefsStore::inMemory());
    NotificationService::reset();
    NotificationService::registerChannel({"channel_id", "Default Channel", "", NotificationImportance::High});
    std::int64_t now = kStart;
    NotificationService::setClock([&] { return now; });
    NotificationService::schedule({1, "channel_id", "Test", "Come back", kStart + 1, 0});
    Runtime runtime;
    runtime.addSubsystem<NotificationSystem>();
    LogCapture log;
    // Two frames of half a second make up the one second between checks, and the clock moves on
    // between them, so the reminder is due when the check comes.
    runtime.frame(0.5f);
    now += 1;
    runtime.frame(0.5f);
    EXPECT_EQ(log.count(LogLevel::Info, "notification: Test — Come back"), 1);
    NotificationService::reset();
    Prefs::reset();
}

}  // namespace
