/*
 * Turns a level record into four integer entries of the progress store and back, and picks the
 * results that replace older ones. read collects the entries in a map and hands it to fromInts,
 * which does the range checks, so a map that comes from elsewhere gets the same limits. Nothing
 * here writes to the store: toInts only fills the caller's map.
 */
#include "game/progress/LevelRecords.h"

#include <algorithm>

#include "platform/storage/Prefs.h"

namespace game {

namespace {
constexpr std::string_view kStars = "stars";
constexpr std::string_view kTimeUsed = "timeUsedMs";
constexpr std::string_view kTimeLeft = "timeLeftMs";
constexpr std::string_view kDate = "date";

// A missing key reads as 0, so an absent record and a stored zero look alike.
int intOr(const sc::PrefsInts& ints, const std::string& key) {
    auto it = ints.find(key);
    return it == ints.end() ? 0 : it->second;
}
}  // namespace

std::string LevelRecords::key(int level, int truck, std::string_view field) {
    return "record." + std::to_string(level) + "." + std::to_string(truck) + "." + std::string(field);
}

std::vector<std::string> LevelRecords::keys(int level, int truck) {
    return {key(level, truck, kStars), key(level, truck, kTimeUsed), key(level, truck, kTimeLeft),
            key(level, truck, kDate)};
}

LevelRecord LevelRecords::read(int level, int truck) {
    sc::PrefsInts ints;
    for (const std::string& k : keys(level, truck))
        ints[k] = sc::Prefs::GetInt(k, 0);
    return fromInts(ints, level, truck);
}

LevelRecord LevelRecords::bestOfLevel(int level, int& truck) {
    LevelRecord best;
    truck = -1;
    int stars = 0;
    for (int t = 0; t < kTrucks; ++t) {
        const LevelRecord r = read(level, t);
        stars = std::max(stars, r.stars);
        // The strict comparison keeps the lower index on a tie: with times 0, 52000 and 52000 for
        // trucks 0 to 2, truck 1 is returned.
        if (r.finished() && (!best.finished() || r.timeUsedMs < best.timeUsedMs)) {
            best = r;
            truck = t;
        }
    }
    // Set after the loop because `best = r` overwrites the stars too; they may come from another
    // truck than the time does.
    best.stars = stars;
    return best;
}

LevelRecord LevelRecords::fromInts(const sc::PrefsInts& ints, int level, int truck) {
    LevelRecord r;
    // An edited file may hold anything: out-of-range values read as no record.
    r.stars = std::clamp(intOr(ints, key(level, truck, kStars)), 0, 3);
    r.timeUsedMs = std::max(intOr(ints, key(level, truck, kTimeUsed)), 0);
    r.timeLeftMs = std::max(intOr(ints, key(level, truck, kTimeLeft)), 0);
    r.date = std::max(intOr(ints, key(level, truck, kDate)), 0);
    return r;
}

void LevelRecords::toInts(const LevelRecord& record, int level, int truck, sc::PrefsInts& ints) {
    ints[key(level, truck, kStars)] = record.stars;
    ints[key(level, truck, kTimeUsed)] = record.timeUsedMs;
    ints[key(level, truck, kTimeLeft)] = record.timeLeftMs;
    ints[key(level, truck, kDate)] = record.date;
}

LevelRecord LevelRecords::merged(const LevelRecord& old, const LevelRecord& run) {
    LevelRecord best = old;
    bool better = false;
    if (run.stars > old.stars) {
        best.stars = run.stars;
        better = true;
    }
    // 0 stands for no time yet, so without the unfinished check no run could ever beat it.
    if (run.finished() && (!old.finished() || run.timeUsedMs < old.timeUsedMs)) {
        best.timeUsedMs = run.timeUsedMs;
        better = true;
    }
    if (run.finished() && run.timeLeftMs > old.timeLeftMs) {
        best.timeLeftMs = run.timeLeftMs;
        better = true;
    }
    // Equalling a best leaves the old date, since each comparison above is strict.
    if (better) best.date = run.date;
    return best;
}

}  // namespace game
