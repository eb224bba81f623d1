#pragma once
// The local notification service: channels, and notifications scheduled for a wall-clock time.
// The schedule lives in the progress store (sc::Prefs) under "notify.schedule", so it outlives
// the program; every call reads the store again, so an installed store is always the truth.
// Channels are registered by the game at each start and live in memory only.
//
// NotificationSystem checks the schedule once a second while the game runs and hands what fell
// due to a NotificationSink.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/notify/NotificationChannel.h"
#include "platform/notify/ScheduledNotification.h"

namespace sc {

class NotificationService {
  public:
    static constexpr std::string_view kScheduleKey = "notify.schedule";
    // Where a schedule that could not be read is moved, so it is kept and not overwritten.
    static constexpr std::string_view kDamagedKey = "notify.schedule.damaged";

    // Registers or, for an id already known, replaces a channel.
    static void registerChannel(NotificationChannel channel);
    // Forgets a channel; notifications already scheduled on it stay scheduled.
    static void deleteChannel(std::string_view id);
    static std::optional<NotificationChannel> findChannel(std::string_view id);
    static std::vector<NotificationChannel> channels();

    // Schedules a notification, replacing any with the same id. False, with a log line, when
    // its channel is not registered or its times are out of range; nothing changes then.
    static bool schedule(ScheduledNotification notification);
    // The same, firing `secondsFromNow` after now() (0: at once).
    static bool scheduleIn(ScheduledNotification notification, std::int64_t secondsFromNow);
    // False when no notification had that id.
    static bool cancel(int id);
    static void cancelAll();
    // Everything scheduled, earliest first (ties by id).
    static std::vector<ScheduledNotification> pending();
    // Takes out everything due at `now` (fire time <= now) and returns it, earliest first, as
    // it was due. A repeating one is scheduled again for its first repeat after `now`, so a long
    // absence gives one notification, not a flood.
    static std::vector<ScheduledNotification> checkDue(std::int64_t now);
    // One line per scheduled notification for `steelconvoy --list-notifications`, times in local time.
    static std::vector<std::string> listLines(std::int64_t now);

    // Wall clock in seconds since the epoch; tests install their own. nullptr: the system clock.
    using WallClock = std::function<std::int64_t()>;
    static void setClock(WallClock clock);
    static std::int64_t now();

    // Forgets the channels and the test clock; the stored schedule is the store's business.
    static void reset();

  private:
    static std::vector<ScheduledNotification> load();
    static void store(const std::vector<ScheduledNotification>& schedule);

    static inline std::vector<NotificationChannel> channels_;
    static inline WallClock clock_;
};

}  // namespace sc
