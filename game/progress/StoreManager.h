#pragma once
// The coin wallet, the lifetime score and the names of the progress keys. Static only: the store
// is the single source of truth and every operation reads it again first.
#include <array>
#include <string>

namespace game {

class StoreManager {
  public:
    static inline const std::string KEY_COINS = "STORECOINS";
    static inline const std::string LevelsUnlock = "LEVELSUNLOCK";
    static inline const std::array<std::string, 5> CarUnlock = {"c1", "c2", "c3", "c4", "c5"};
    static constexpr std::array<int, 5> carPrice = {0, 10000, 25000, 50000, 100000};
    static constexpr int totalLevels = 10;
    static inline const std::string LB_Score = "LBScore";

    static void AddCoins(int coinscount);
    static void ReduceCoins(int coinscount);
    static int GetCoins();
    static void AddScore(int Value);
    static int GetScore();

    static void resetClassState();

  private:
    // Mirrors of the last value read or written; never trusted over the store.
    static inline int Coins = 0;
    static inline int Score = 0;
};

}  // namespace game
