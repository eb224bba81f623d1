/*
 * Compares the stored time of the previous launch with the current clock and keeps the answer in
 * the static welcomeBack until the next recordLaunch or reset. A second stored time marks how far
 * the clock had got before it was set back.
 */
#include "game/services/LaunchClock.h"

#include "platform/notify/NotificationService.h"
#include "platform/storage/Prefs.h"

namespace game {

bool LaunchClock::parseTime(std::string_view stored, std::int64_t& time) {
    return StoredTime::parse(stored, time);
}

void LaunchClock::recordLaunch() {
    const std::int64_t now = sc::NotificationService::now();
    std::int64_t previous = 0;
    // Both within the calendar, so the difference cannot overflow.
    const bool known = parseTime(sc::Prefs::GetString(kLastLaunchKey, ""), previous) &&
                       now >= kEarliestTime && now <= kLatestTime;
    welcomeBack = false;
    if (known && now < previous) {
        std::int64_t latest = 0;
        // An existing later mark is kept, so a clock set back twice must still pass the highest
        // time seen.
        if (!parseTime(sc::Prefs::GetString(kClockWentBackKey, ""), latest) || latest < previous)
            sc::Prefs::SetString(kClockWentBackKey, std::to_string(previous));
    } else if (known) {
        std::int64_t latest = 0;
        const bool wentBack = parseTime(sc::Prefs::GetString(kClockWentBackKey, ""), latest);
        if (wentBack && now >= latest) {
            sc::Prefs::DeleteKey(kClockWentBackKey);  // back where it was: this gap spans the jump
        } else {
            // Example: after a launch at 1000000 the clock reads 400000, so 1000000 becomes the
            // mark. A launch at 500000 is below the mark and its gap of 100000 reaches 86400, so
            // the bonus is due. A launch at 1100000 only removes the mark.
            welcomeBack = now - previous >= kWelcomeBackSeconds;
        }
    }
    sc::Prefs::SetString(kLastLaunchKey, std::to_string(now));
}

void LaunchClock::resetClassState() {
    welcomeBack = false;
}

}  // namespace game
