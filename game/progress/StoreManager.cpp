#include "game/progress/StoreManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/storage/Prefs.h"

namespace game {

int StoreManager::saturatingAdd(int a, std::int64_t b) {
    const std::int64_t sum = a + b;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Read and written in one transaction on the stored value: another copy of the game on the same
// data folder may have paid or spent since this one last read it.
// Coins and the lifetime score in one transaction: a game killed between the two writes would
// keep one without the other.
void StoreManager::AddCoins(int coinscount) {
    const sc::PrefsInts stored =
        sc::Prefs::UpdateInts({KEY_COINS, LB_Score}, [coinscount](sc::PrefsInts& ints) {
            for (const std::string* key : {&KEY_COINS, &LB_Score}) {
                const auto it = ints.find(*key);
                ints[*key] = saturatingAdd(it == ints.end() ? 0 : it->second, coinscount);
            }
        });
    Coins = stored.at(KEY_COINS);
    Score = stored.at(LB_Score);
}

void StoreManager::ReduceCoins(int coinscount) {
    const std::int64_t change = -static_cast<std::int64_t>(coinscount);
    Coins =
        sc::Prefs::UpdateInt(KEY_COINS, 0, [change](int stored) { return saturatingAdd(stored, change); });
}

int StoreManager::GetCoins() {
    Coins = sc::Prefs::GetInt(KEY_COINS, 0);
    return Coins;
}

void StoreManager::AddScore(int Value) {
    Score = sc::Prefs::UpdateInt(LB_Score, 0, [Value](int stored) { return saturatingAdd(stored, Value); });
}

int StoreManager::GetScore() {
    Score = sc::Prefs::GetInt(LB_Score, 0);
    return Score;
}

void StoreManager::resetClassState() {
    Coins = 0;
    Score = 0;
}

}  // namespace game
