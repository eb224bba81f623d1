#pragma once
// The schedule as one line-based text value for the progress store:
//
//   notify-schedule 1
//   <id> TAB <channel> TAB <fireTime> TAB <repeatSeconds> TAB <title> TAB <text>
//   ...
//
// one line per notification, each ending in a newline. Inside the text fields a backslash,
// tab, newline and carriage return are written as \\, \t, \n and \r.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/notify/ScheduledNotification.h"

namespace sc {

class ScheduleCodec {
  public:
    // The latest time a schedule may hold: 9999-12-31 23:59:59 UTC. Keeps every sum of a time
    // and a repeat interval far from overflow.
    static constexpr std::int64_t kLatestTime = 253402300799;

    static std::string encode(const std::vector<ScheduledNotification>& schedule);
    // False, with `error` saying what and where, for text that is not a whole, valid schedule;
    // `out` is then empty. Empty text is an empty schedule.
    static bool decode(std::string_view text, std::vector<ScheduledNotification>& out, std::string& error);

    // A fire time or repeat interval the schedule can hold: 0 ... kLatestTime.
    static bool inRange(std::int64_t seconds) { return seconds >= 0 && seconds <= kLatestTime; }
};

}  // namespace sc
