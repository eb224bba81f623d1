/*
 * Decides which awards the player has earned. storedFacts gathers records, unlock flags and
 * counters into one AwardFacts, the conditions in all() look at nothing but that struct, and
 * storeNewlyWon tests the awards that have no date yet and saves the date for those won.
 * storedFacts leaves runWithoutDamage false, so a caller has to set it between the two calls for
 * the award that depends on it.
 */
#include "game/progress/Awards.h"

#include <algorithm>
#include <bit>

#include "game/progress/EnemyTally.h"
#include "game/progress/LevelRecords.h"
#include "game/progress/StoredKeys.h"
#include "platform/storage/Prefs.h"

namespace game {

namespace {

int finishedLevels(const AwardFacts& f) {
    return static_cast<int>(
        std::count_if(f.bestTimeMs.begin(), f.bestTimeMs.end(), [](int t) { return t > 0; }));
}

// Both times must be above 0: an unfinished level's 0 would otherwise beat any par. Equalling par
// is not enough: against 60000 ms, 59999 counts and 60000 does not.
int levelsUnderPar(const AwardFacts& f) {
    int n = 0;
    for (std::size_t i = 0; i < f.bestTimeMs.size(); ++i)
        n += f.bestTimeMs[i] > 0 && f.parMs[i] > 0 && f.bestTimeMs[i] < f.parMs[i] ? 1 : 0;
    return n;
}

// One bit per truck: for trucks 0 to 4 this is 32 - 1 = 31, binary 11111.
constexpr int kAllTrucks = (1 << LevelRecords::kTrucks) - 1;

}  // namespace

// The list is built on first use and never changes, so the pointers storeNewlyWon gives out stay
// valid. The conditions capture nothing, which lets them convert to the plain function pointer in
// Award.
const std::vector<Award>& Awards::all() {
    static const std::vector<Award> awards = {
        {"first-finish", "FIRST DELIVERY", "Finish any level.",
         [](const AwardFacts& f) { return finishedLevels(f) >= 1; }},
        {"three-stars", "STAR RUN", "Finish a level with three stars.",
         [](const AwardFacts& f) { return std::ranges::any_of(f.bestStars, [](int s) { return s >= 3; }); }},
        {"all-levels", "CONVOY COMPLETE", "Finish all ten levels.",
         [](const AwardFacts& f) { return finishedLevels(f) == static_cast<int>(f.bestTimeMs.size()); }},
        {"all-three-stars", "PERFECT CAMPAIGN", "Three stars on every level.",
         [](const AwardFacts& f) { return std::ranges::all_of(f.bestStars, [](int s) { return s >= 3; }); }},
        {"level10-par", "FINAL SPRINT", "Finish level 10 under its par time.",
         [](const AwardFacts& f) {
             return f.bestTimeMs[9] > 0 && f.parMs[9] > 0 && f.bestTimeMs[9] < f.parMs[9];
         }},
        {"five-par", "ON SCHEDULE", "Finish five levels under their par times.",
         [](const AwardFacts& f) { return levelsUnderPar(f) >= kParLevels; }},
        {"every-enemy", "WRECKER", "Destroy every kind of enemy at least once.",
         [](const AwardFacts& f) {
             // Comparing with the full mask demands every bit; a test for non-zero would pass
             // after a single kind.
             return (f.enemyKindsMask & EnemyTally::kAllKinds) == EnemyTally::kAllKinds;
         }},
        {"all-trucks", "FULL GARAGE", "Own every truck.",
         [](const AwardFacts& f) { return (f.trucksOwnedMask & kAllTrucks) == kAllTrucks; }},
        {"untouched", "UNTOUCHED", "Finish a level without taking damage.",
         [](const AwardFacts& f) { return f.runWithoutDamage; }},
        {"fleet", "FLEET DRIVER", "Finish levels with three different trucks.",
         [](const AwardFacts& f) {
             // Counts trucks, not finishes: mask 10110 has three bits set and wins, while repeated
             // finishes with one truck keep setting the same bit.
             return std::popcount(static_cast<unsigned>(f.trucksFinishedMask & kAllTrucks)) >= kFleetTrucks;
         }},
        {"hoard", "WAR CHEST", "Hold 50000 coins at once.",
         [](const AwardFacts& f) { return f.coins >= kHoardCoins; }},
        {"score", "VETERAN", "Earn a lifetime score of 100000.",
         [](const AwardFacts& f) { return f.lifetimeScore >= kScoreGoal; }},
    };
    return awards;
}

std::string Awards::key(const Award& award) {
    return "award." + std::string(award.id);
}

int Awards::dateWon(const Award& award) {
    // A negative stored value reads as not won, just like a missing key.
    return std::max(sc::Prefs::GetInt(key(award), 0), 0);
}

AwardFacts Awards::storedFacts(const std::array<int, 10>& parMs) {
    AwardFacts f;
    f.parMs = parMs;
    for (int level = 1; level <= LevelRecords::kLevels; ++level) {
        const auto i = static_cast<std::size_t>(level - 1);
        int truck = -1;
        const LevelRecord best = LevelRecords::bestOfLevel(level, truck);
        f.bestStars[i] = best.stars;
        f.bestTimeMs[i] = best.timeUsedMs;
        for (int t = 0; t < LevelRecords::kTrucks; ++t) {
            if (LevelRecords::read(level, t).finished()) f.trucksFinishedMask |= 1 << t;
        }
    }
    // Truck 0 has no unlock flag to read, so its bit is set here and the loop starts at 1.
    f.trucksOwnedMask = 1;
    for (std::size_t t = 1; t < StoredKeys::kCarUnlock.size(); ++t) {
        if (sc::Prefs::GetInt(StoredKeys::kCarUnlock[t], 0) != 0) f.trucksOwnedMask |= 1 << t;
    }
    f.enemyKindsMask = EnemyTally::destroyedMask();
    f.coins = sc::Prefs::GetInt(StoredKeys::kCoins, 0);
    f.lifetimeScore = sc::Prefs::GetInt(StoredKeys::kLifetimeScore, 0);
    return f;
}

// The date must be positive: a stored 0 reads as not won, so the award would be given again on the
// next call.
std::vector<const Award*> Awards::storeNewlyWon(const AwardFacts& facts, int date) {
    std::vector<const Award*> won;
    for (const Award& award : all()) {
        // An award with a date is skipped before its condition is tested, so it stays won when the
        // facts later fall short, such as after coins are spent.
        if (dateWon(award) > 0 || !award.won(facts)) continue;
        sc::Prefs::SetInt(key(award), date);
        won.push_back(&award);
    }
    return won;
}

}  // namespace game
