#pragma once
// Wall-clock times as the progress store keeps them: seconds since 1970 as decimal text, so they
// do not run out in 2038. Only 1970 to the end of the year 9999 is a time the game uses; anything
// else comes from an edited or damaged file.
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

class StoredTime {
  public:
    static constexpr std::int64_t kEarliest = 0;
    static constexpr std::int64_t kLatest = 253'402'300'799;

    // The stored text as a time in range, or false.
    static bool parse(std::string_view stored, std::int64_t& time);
    // The calendar day (UTC) of `seconds` since 1970 as YYYYMMDD, as records and awards store it.
    static int date(std::int64_t seconds);
    // Today's date by the game's wall clock (the notification service's, which tests set).
    static int today();
    // "2026-12-25" for 20261225; "" for 0.
    static std::string dateText(int date);
};

}  // namespace game
