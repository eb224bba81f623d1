// The reminders: scheduled at every start with fixed identifiers, so a later start replaces them.
#include "game/services/LaunchClock.h"
#include "game/services/NotificationManager.h"
#include "platform/notify/NotificationService.h"
#include "platform/storage/Prefs.h"
#include "tests/game/screens/MenuFixture.h"

namespace game::test {
namespace {

using NotificationManagerTest = MenuFixture;
constexpr std::int64_t kHour = 3600;

TEST_F(NotificationManagerTest, EachStartReplacesTheThreeRemindersInsteadOfAddingMore) {
    const std::int64_t firstStart = wallClock;
    boot();
    auto pending = sc::NotificationService::pending();
    ASSERT_EQ(pending.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pending[i].id, i + 1);
        EXPECT_EQ(pending[i].channel, "channel_id");
        EXPECT_EQ(pending[i].title, "Steel Convoy");
        EXPECT_EQ(pending[i].fireTime, firstStart + 24 * kHour * (i + 1));
    }
    EXPECT_EQ(pending[0].text, "Your trucks miss you");

    const auto channel = sc::NotificationService::findChannel("channel_id");
    ASSERT_TRUE(channel.has_value());
    EXPECT_EQ(channel->name, "Default Channel");
    EXPECT_EQ(channel->description, "Generic notifications");
    EXPECT_EQ(channel->importance, sc::NotificationImportance::High);

    wallClock += kHour;
    boot();
    pending = sc::NotificationService::pending();
    ASSERT_EQ(pending.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pending[i].fireTime, firstStart + kHour + 24 * kHour * (i + 1));
}

TEST_F(NotificationManagerTest, NoRemindersStillRegistersTheChannelAndDelayZeroIsNow) {
    sc::Runtime runtime;
    auto* manager = runtime.createObject("Reminders")->AddComponent<NotificationManager>();
    EXPECT_TRUE(sc::NotificationService::findChannel("channel_id").has_value());
    EXPECT_TRUE(sc::NotificationService::pending().empty());

    manager->SendNotification("channel_id", 7, "Title", "Now", 0);
    const auto pending = sc::NotificationService::pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].id, 7);
    EXPECT_EQ(pending[0].fireTime, wallClock);
}

TEST_F(NotificationManagerTest, AnUnreadableLastLaunchTimeCountsAsNoneAndIsOverwritten) {
    for (const char* stored : {"", "yesterday", "12x"}) {
        sc::Prefs::SetString(LaunchClock::kLastLaunchKey, stored);
        LaunchClock::recordLaunch();
        EXPECT_FALSE(LaunchClock::welcomeBackDue()) << stored;
        EXPECT_EQ(sc::Prefs::GetString(LaunchClock::kLastLaunchKey), std::to_string(wallClock));
    }
    wallClock += 3 * 24 * kHour;
    LaunchClock::recordLaunch();
    EXPECT_TRUE(LaunchClock::welcomeBackDue());
}

// Times before 1970 or after the year 9999 come only from an edited or damaged file; the gap to
// them would overflow 64 bits (-2^63) or pay a bonus for an age that never passed (-2^62).
TEST_F(NotificationManagerTest, ALastLaunchTimeOutsideTheCalendarCountsAsNone) {
    for (const char* stored :
         {"-9223372036854775808", "9223372036854775807", "-4611686018427387904", "-1", "253402300800"}) {
        sc::Prefs::SetString(LaunchClock::kLastLaunchKey, stored);
        LaunchClock::recordLaunch();
        EXPECT_FALSE(LaunchClock::welcomeBackDue()) << stored;
        EXPECT_EQ(sc::Prefs::GetString(LaunchClock::kLastLaunchKey), std::to_string(wallClock));
    }
}

// The bonus counts only time that ran forward between consecutive launches: a start whose clock
// had gone back ten years paid it an hour later, when the clock was right again.
TEST_F(NotificationManagerTest, TheWelcomeBackBonusNeverPaysForAClockThatWentBackwards) {
    constexpr std::int64_t kDay = 24 * kHour;
    constexpr std::int64_t kTenYears = 3650 * kDay;
    const std::int64_t start = wallClock;
    struct Launch {
        std::int64_t at;  // s from the first launch
        bool due;
        const char* what;
    };
    const Launch launches[] = {
        {0, false, "the first launch"},
        {-kTenYears, false, "the clock went back ten years"},
        {kHour, false, "right again an hour later: ten years did not pass"},
        {kHour + 2 * kDay, true, "two days on"},
        {kHour + 2 * kDay - kTenYears, false, "back again"},
        {kHour + 5 * kDay - kTenYears, true, "three days on with the clock still back"},
        {kHour + 5 * kDay + kHour, false, "right again: the time since the launch before is unknown"},
        {kHour + 6 * kDay + kHour, true, "a day on"},
    };
    sc::Prefs::DeleteKey(LaunchClock::kLastLaunchKey);
    for (const Launch& l : launches) {
        wallClock = start + l.at;
        LaunchClock::recordLaunch();
        EXPECT_EQ(LaunchClock::welcomeBackDue(), l.due) << l.what;
    }
}

}  // namespace
}  // namespace game::test
