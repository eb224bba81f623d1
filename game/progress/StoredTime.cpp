/*
 * Checks times stored as text and converts between seconds, YYYYMMDD integers and display text.
 * today is date applied to the notification service's clock, and dateText takes such an integer
 * apart again.
 */
#include "game/progress/StoredTime.h"

#include <charconv>
#include <chrono>
#include <cstdio>

#include "platform/notify/NotificationService.h"

namespace game {

bool StoredTime::parse(std::string_view stored, std::int64_t& time) {
    std::int64_t parsed = 0;
    // from_chars accepts no leading space or plus sign and stops at the first character that does
    // not fit, so the end check rejects "12x". `time` keeps its old value on failure.
    const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), parsed);
    if (stored.empty() || error != std::errc() || end != stored.data() + stored.size()) return false;
    if (parsed < kEarliest || parsed > kLatest) return false;
    time = parsed;
    return true;
}

int StoredTime::date(std::int64_t seconds) {
    // floor rounds towards the earlier day, so -1 second gives 19691231 and not 19700101.
    const std::chrono::sys_days day{std::chrono::floor<std::chrono::days>(std::chrono::seconds(seconds))};
    const std::chrono::year_month_day ymd{day};
    return static_cast<int>(ymd.year()) * 10000 + static_cast<int>(static_cast<unsigned>(ymd.month())) * 100 +
           static_cast<int>(static_cast<unsigned>(ymd.day()));
}

int StoredTime::today() {
    return date(sc::NotificationService::now());
}

std::string StoredTime::dateText(int date) {
    if (date <= 0) return "";
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date / 10000, date / 100 % 100, date % 100);
    return text;
}

}  // namespace game
