#include "game/screens/RecordText.h"

#include <cstdio>
#include <cstdlib>

namespace game {

namespace {
std::string tenths(int ms, bool sign) {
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
    for (int i = 0; i < 3; ++i)
        text += i < count ? "\u2605" : "\u2606";
    return text;
}

std::string RecordText::difference(int ms) {
    return tenths(ms, true);
}

std::string RecordText::outcome(const LevelRecord& before, int runMs) {
    if (!before.finished()) return "NEW BEST " + seconds(runMs);
    const int change = runMs - before.timeUsedMs;
    if (change < 0) return "NEW BEST " + seconds(runMs) + " (" + difference(change) + ")";
    return "TIME " + seconds(runMs) + " (" + difference(change) + " to the best, " +
           seconds(before.timeUsedMs) + ")";
}

}  // namespace game
