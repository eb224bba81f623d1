#pragma once
// The coin wallet and the lifetime score. Static only: the store is the single source of truth and
// every operation reads it again first. The key names live in StoredKeys.h.
#include <array>
#include <cstdint>
#include <string>

#include "game/progress/StoredKeys.h"

namespace game {

class StoreManager {
  public:
    static inline const std::string& KEY_COINS = StoredKeys::kCoins;
    static inline const std::string& LevelsUnlock = StoredKeys::kLevelsUnlock;
    static inline const std::array<std::string, 5>& CarUnlock = StoredKeys::kCarUnlock;
    static constexpr std::array<int, 5> carPrice = {0, 10000, 25000, 50000, 100000};
    static constexpr int totalLevels = 10;
    static inline const std::string& LB_Score = StoredKeys::kLifetimeScore;

    static void AddCoins(int coinscount);
    static void ReduceCoins(int coinscount);
    static int GetCoins();
    static void AddScore(int Value);
    static int GetScore();
    // a + b, stopping at the ends of int instead of wrapping round: a damaged or edited store can
    // hold values near them.
    static int saturatingAdd(int a, std::int64_t b);

    static void resetClassState();

  private:
    // Mirrors of the last value read or written; never trusted over the store.
    static inline int Coins = 0;
    static inline int Score = 0;
};

}  // namespace game
