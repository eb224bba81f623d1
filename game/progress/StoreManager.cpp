#include "game/progress/StoreManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/storage/Prefs.h"

namespace game {

namespace {
// A damaged or edited store can hold values near the ends of the range; sums stop there instead of
// wrapping round to a negative balance.
int saturatingAdd(int a, std::int64_t b) {
    const std::int64_t sum = a + b;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

void StoreManager::AddCoins(int coinscount) {
    AddScore(coinscount);
    Coins = sc::Prefs::GetInt(KEY_COINS, 0);
    Coins = saturatingAdd(Coins, coinscount);
    sc::Prefs::SetInt(KEY_COINS, Coins);
}

void StoreManager::ReduceCoins(int coinscount) {
    Coins = sc::Prefs::GetInt(KEY_COINS, 0);
    Coins = saturatingAdd(Coins, -static_cast<std::int64_t>(coinscount));
    sc::Prefs::SetInt(KEY_COINS, Coins);
}

int StoreManager::GetCoins() {
    Coins = sc::Prefs::GetInt(KEY_COINS, 0);
    return Coins;
}

void StoreManager::AddScore(int Value) {
    Score = sc::Prefs::GetInt(LB_Score, 0);
    Score = saturatingAdd(Score, Value);
    sc::Prefs::SetInt(LB_Score, Score);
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
