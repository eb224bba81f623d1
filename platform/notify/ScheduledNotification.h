#pragma once
// One notification waiting for its time. Times are wall-clock seconds since 1970-01-01 UTC.
#include <cstdint>
#include <string>

namespace sc {

struct ScheduledNotification {
    int id = 0;  // scheduling another with the same id replaces this one
    std::string channel;
    std::string title;
    std::string text;
    std::int64_t fireTime = 0;       // s since the epoch
    std::int64_t repeatSeconds = 0;  // s between repeats; 0 fires once

    bool operator==(const ScheduledNotification&) const = default;
};

}  // namespace sc
