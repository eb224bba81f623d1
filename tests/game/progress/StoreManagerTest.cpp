/*
 * Checks the coin balance and the lifetime score that StoreManager keeps in Prefs under
 * "STORECOINS" and "LBScore". Adding coins raises both, spending lowers only the balance, and
 * every operation starts from the stored value. That lets a test write a balance straight into
 * Prefs and then call the manager. The fixture clears Prefs and the manager's static state before
 * each test, because both outlive it.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/progress/StoreManager.h"
#include "platform/storage/Prefs.h"

using game::StoreManager;
using sc::Prefs;

namespace {

struct StoreManagerTest : ::testing::Test {
    void SetUp() override {
        Prefs::reset();
        StoreManager::resetClassState();
    }
};

TEST_F(StoreManagerTest, FreshStoreHasNoCoinsAndNoScore) {
    EXPECT_EQ(StoreManager::GetCoins(), 0);
    EXPECT_EQ(StoreManager::GetScore(), 0);
    EXPECT_EQ(Prefs::GetInt(StoreManager::LevelsUnlock, 1), 1);
    EXPECT_EQ(StoreManager::carPrice[0], 0);
}

TEST_F(StoreManagerTest, AddingRaisesScoreSpendingDoesNot) {
    StoreManager::AddCoins(1000);
    EXPECT_EQ(Prefs::GetInt("STORECOINS"), 1000);
    EXPECT_EQ(Prefs::GetInt("LBScore"), 1000);
    StoreManager::ReduceCoins(1000);
    EXPECT_EQ(Prefs::GetInt("STORECOINS"), 0);
    EXPECT_EQ(Prefs::GetInt("LBScore"), 1000);
    StoreManager::AddCoins(2500);
    StoreManager::AddCoins(5000);
    EXPECT_EQ(StoreManager::GetCoins(), 7500);
    EXPECT_EQ(StoreManager::GetScore(), 8500);
}

TEST_F(StoreManagerTest, EveryOperationReadsTheStoreAgain) {
    StoreManager::AddCoins(100);
    Prefs::SetInt("STORECOINS", 40);  // changed behind the wallet's back
    StoreManager::AddCoins(10);
    EXPECT_EQ(Prefs::GetInt("STORECOINS"), 50);
}

TEST_F(StoreManagerTest, ExtremeStoredBalancesSaturateInsteadOfWrapping) {
    Prefs::SetInt("STORECOINS", std::numeric_limits<int>::max() - 5);
    Prefs::SetInt("LBScore", std::numeric_limits<int>::max());
    StoreManager::AddCoins(1000);
    EXPECT_EQ(StoreManager::GetCoins(), std::numeric_limits<int>::max());
    EXPECT_EQ(StoreManager::GetScore(), std::numeric_limits<int>::max());
    // One above the lowest int, less 100'000, stops at the lowest int. Spending itself sets no
    // floor at zero.
    Prefs::SetInt("STORECOINS", std::numeric_limits<int>::min() + 1);
    StoreManager::ReduceCoins(100000);
    EXPECT_EQ(StoreManager::GetCoins(), std::numeric_limits<int>::min());
}

}  // namespace
