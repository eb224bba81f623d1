/*
 * Turns times in milliseconds and star counts into screen text. outcome compares a run with the
 * earlier record and builds its line from seconds and difference, which share the rounding in
 * tenths.
 */
#include "game/screens/RecordText.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace game {

namespace {
std::string tenths(int ms, bool sign) {
    // Rounds half up on the absolute value: 41249 ms gives 412, shown as 41.2, and 41250 ms gives
    // 413.
    const int rounded = (std::abs(ms) + 50) / 100;
    char text[32];
    std::snprintf(text, sizeof text, "%s%d.%d s", sign ? (ms < 0 ? "-" : "+") : "", rounded / 10,
                  rounded % 10);
    return text;
}
}  // namespace

std::string RecordText::seconds(int ms) {
    return ms > 0 ? tenths(ms, false) : "--";
}

std::string RecordText::stars(int count) {
    std::string text;
    // Three stars are written whatever the count; one above 3 simply fills them all.
    for (int i = 0; i < 3; ++i)
        text += i < count ? "\u2605" : "\u2606";
    return text;
}

std::string RecordText::difference(int ms) {
    if (ms == 0 || std::abs(ms) >= 100) return tenths(ms, true);
    // Under a tenth: hundredths, so a gain never reads "-0.0 s".
    char text[32];
    // At least one hundredth is shown: 4 ms rounds to 0 and is lifted to 0.01.
    std::snprintf(text, sizeof text, "%s0.%02d s", ms < 0 ? "-" : "+", std::max((std::abs(ms) + 5) / 10, 1));
    return text;
}

std::string RecordText::outcome(const LevelRecord& before, int runMs) {
    if (!before.finished()) return "NEW BEST " + seconds(runMs);
    const int change = runMs - before.timeUsedMs;
    if (change < 0) return "NEW BEST " + seconds(runMs) + " (" + difference(change) + ")";
    // Within a tenth the gap would read "+0.0 s".
    if (change < 50) return "TIME " + seconds(runMs) + " (equals the best)";
    return "TIME " + seconds(runMs) + " (" + difference(change) + " to the best, " +
           seconds(before.timeUsedMs) + ")";
}

}  // namespace game
