#include "game/progress/LevelPayout.h"

#include "game/progress/StoreManager.h"
#include "game/progress/StoredKeys.h"
#include "platform/storage/Prefs.h"

namespace game {

PayoutResult LevelPayout::store(const CompletedRun& run) {
    // A level or truck outside the table (a test scene) pays and unlocks but keeps no record.
    const bool recorded = run.level >= 1 && run.level <= LevelRecords::kLevels && run.truck >= 0 &&
                          run.truck < LevelRecords::kTrucks;
    std::vector<std::string> keys =
        recorded ? LevelRecords::keys(run.level, run.truck) : std::vector<std::string>{};
    keys.insert(keys.end(), {StoredKeys::kCoins, StoredKeys::kLifetimeScore, StoredKeys::kLevelsUnlock});
    const LevelRecord ran{run.stars, run.timeUsedMs, run.timeLeftMs, run.date};
    PayoutResult result;
    // Read again in the transaction: another copy of the game may have paid or played meanwhile.
    const sc::PrefsInts stored = sc::Prefs::UpdateInts(keys, [&](sc::PrefsInts& ints) {
        if (recorded) {
            result.before = LevelRecords::fromInts(ints, run.level, run.truck);
            result.after = LevelRecords::merged(result.before, ran);
            LevelRecords::toInts(result.after, run.level, run.truck, ints);
        }
        auto stored = [&ints](const std::string& key, int def) {
            auto it = ints.find(key);
            return it == ints.end() ? def : it->second;
        };
        ints[StoredKeys::kCoins] = StoreManager::saturatingAdd(stored(StoredKeys::kCoins, 0), run.coins);
        ints[StoredKeys::kLifetimeScore] =
            StoreManager::saturatingAdd(stored(StoredKeys::kLifetimeScore, 0), run.coins);
        const int unlocked = stored(StoredKeys::kLevelsUnlock, 1);
        ints[StoredKeys::kLevelsUnlock] = run.level >= unlocked ? run.level + 1 : unlocked;
    });
    result.coins = stored.at(StoredKeys::kCoins);
    return result;
}

}  // namespace game
