#pragma once
// The best results of each level with each truck, kept in the progress store under
// "record.<level>.<truck>.<field>" (docs/stored-keys.md): stars, time used and time left in
// milliseconds, and the date of the last new best. Each best is kept on its own: more stars, less
// time used, more time left; a worse run changes nothing.
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/PrefsValue.h"

namespace game {

struct LevelRecord {
    int stars = 0;       // 0..3
    int timeUsedMs = 0;  // from the start to the destination; 0: never finished
    int timeLeftMs = 0;  // on the level clock at the destination
    int date = 0;        // YYYYMMDD (UTC) of the last new best; 0: none

    bool finished() const { return timeUsedMs > 0; }
};

class LevelRecords {
  public:
    static constexpr int kLevels = 10;  // level numbers 1..10
    static constexpr int kTrucks = 5;   // truck indexes 0..4

    static std::string key(int level, int truck, std::string_view field);
    // The four keys of one record.
    static std::vector<std::string> keys(int level, int truck);

    static LevelRecord read(int level, int truck);
    // Of the trucks that finished the level, the one with the least time; nullopt-like: an
    // unfinished record and truck -1 when none did. Stars are the best of all trucks.
    static LevelRecord bestOfLevel(int level, int& truck);

    static LevelRecord fromInts(const sc::PrefsInts& ints, int level, int truck);
    static void toInts(const LevelRecord& record, int level, int truck, sc::PrefsInts& ints);
    // `old` with each best of `run` that beats it; the date is the run's when any best changed.
    static LevelRecord merged(const LevelRecord& old, const LevelRecord& run);
};

}  // namespace game
