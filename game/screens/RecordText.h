#pragma once
// How records read on the screens: "41.2 s", "NEW BEST 41.2 s (-1.8 s)", "3 stars".
#include <string>

#include "game/progress/LevelRecords.h"

namespace game {

class RecordText {
  public:
    // Tenths of a second, rounded: "41.2 s"; "--" for no time.
    static std::string seconds(int ms);
    // Filled and empty stars for 0..3: "★★☆".
    static std::string stars(int count);
    // A signed difference in tenths: "-1.8 s", "+0.4 s"; under a tenth in hundredths: "-0.01 s".
    static std::string difference(int ms);
    // The level complete line for a run of `runMs` against `before`, this level and truck's record
    // as it was: a first finish or a faster run is a new best (with the gain), a slower one gives
    // the gap to the best.
    static std::string outcome(const LevelRecord& before, int runMs);
};

}  // namespace game
