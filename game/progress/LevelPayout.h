#pragma once
// What a won level stores, all in one transaction of the progress store: the level's coins (and
// the same to the lifetime score), the next level unlocked, and the run's record for its level and
// truck. A kill at any moment leaves all of it stored or none.
#include "game/progress/LevelRecords.h"

namespace game {

struct CompletedRun {
    int level = 1;  // 1..10
    int truck = 0;  // 0..4
    int stars = 0;
    int timeUsedMs = 0;
    int timeLeftMs = 0;
    int date = 0;   // YYYYMMDD
    int coins = 0;  // the level's reward
};

struct PayoutResult {
    LevelRecord before;  // this level and truck, as the file held it
    LevelRecord after;
    int coins = 0;  // the balance stored
};

class LevelPayout {
  public:
    static PayoutResult store(const CompletedRun& run);
};

}  // namespace game
