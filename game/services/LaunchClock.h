#pragma once
// When the game was last started, for the welcome-back popup: it is due on a launch at least a
// day after the previous one. The time is stored under "LastLaunchTime" (wall-clock seconds
// since the epoch, as text, so it does not run out in 2038); the clock is the notification
// service's, which tests set.
#include <cstdint>
#include <string>

#include <string_view>
#include "game/progress/StoredKeys.h"
#include "game/progress/StoredTime.h"

namespace game {

class LaunchClock {
  public:
    static inline const std::string& kLastLaunchKey = StoredKeys::kLastLaunch;
    // Set when a launch found the clock earlier than the launch before (text like LastLaunchTime):
    // the latest time shown before the clock went back. Until the clock passes it again only gaps
    // between launches with the clock as it is now count; the launch that passes it gets no bonus
    // (how long passed since the launch before is unknown) and removes it.
    static inline const std::string& kClockWentBackKey = StoredKeys::kLaunchClockWentBack;
    static constexpr std::int64_t kWelcomeBackSeconds = 24 * 60 * 60;
    // The stored times the game can use: 1970 to the end of the year 9999. Anything else comes
    // from an edited or damaged file (ProgressRepair removes it) and reads as no launch before.
    static constexpr std::int64_t kEarliestTime = StoredTime::kEarliest;
    static constexpr std::int64_t kLatestTime = StoredTime::kLatest;

    // The stored text as a time in range, or false.
    static bool parseTime(std::string_view stored, std::int64_t& time);

    // Reads the previous launch time, stores now, and remembers whether a day has passed, counting
    // only time that ran forward: never for a clock that went backwards.
    static void recordLaunch();
    // Set by the last recordLaunch; false on the first launch.
    static bool welcomeBackDue() { return welcomeBack; }

    static void resetClassState();

  private:
    static inline bool welcomeBack = false;
};

}  // namespace game
