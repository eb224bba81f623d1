#pragma once
// The local awards: each a condition on the stored progress and records (and, for a few, on the
// run just finished), won once and kept with the date it was won under "award.<id>" (YYYYMMDD).
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// What the conditions look at.
struct AwardFacts {
    std::array<int, 10> bestStars{};   // per level 1..10, the best of all trucks
    std::array<int, 10> bestTimeMs{};  // per level, the least of all trucks; 0: not finished
    std::array<int, 10> parMs{};       // per level
    int trucksOwnedMask = 1;           // bit t: truck t is owned (truck 0 always is)
    int trucksFinishedMask = 0;        // bit t: truck t has finished some level
    int enemyKindsMask = 0;            // EnemyTally's bits
    int coins = 0;
    int lifetimeScore = 0;
    bool runWithoutDamage = false;  // the level just finished took no hit
};

struct Award {
    std::string_view id;  // part of the stored key: never changes
    std::string_view title;
    std::string_view condition;  // shown on the awards screen
    bool (*won)(const AwardFacts&);
};

class Awards {
  public:
    static constexpr int kHoardCoins = 50'000;
    static constexpr int kScoreGoal = 100'000;
    static constexpr int kParLevels = 5;
    static constexpr int kFleetTrucks = 3;

    static const std::vector<Award>& all();
    static std::string key(const Award& award);
    // YYYYMMDD of the day it was won; 0: not yet.
    static int dateWon(const Award& award);

    // The stored facts; `parMs` per level 1..10 comes from the level table.
    static AwardFacts storedFacts(const std::array<int, 10>& parMs);
    // Stores every award that `facts` wins and was not won before, with `date`; gives them.
    static std::vector<const Award*> storeNewlyWon(const AwardFacts& facts, int date);
};

}  // namespace game
