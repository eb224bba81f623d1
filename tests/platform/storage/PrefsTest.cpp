/*
 * Checks the static Prefs calls, which all work on one shared store: one in memory by default, or
 * the one given to Prefs::use. Tests change that shared state, so the fixture resets it after each
 * of them.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "platform/storage/Prefs.h"

using namespace sc;
using sc::test::TempDir;

namespace {

struct PrefsTest : ::testing::Test {
    // Without the reset, values or an installed store from one test would still answer in the
    // next.
    void TearDown() override { Prefs::reset(); }
};

TEST_F(PrefsTest, WithoutAnInstalledStoreItWorksInMemory) {
    EXPECT_FALSE(Prefs::HasKey("STORECOINS"));
    EXPECT_EQ(Prefs::GetInt("LEVELSUNLOCK", 1), 1);
    EXPECT_EQ(Prefs::GetString("IsRated", "false"), "false");
    Prefs::SetInt("STORECOINS", 1000);
    Prefs::SetString("IsRated", "true");
    EXPECT_EQ(Prefs::GetInt("STORECOINS"), 1000);
    EXPECT_EQ(Prefs::GetString("IsRated"), "true");
    EXPECT_EQ(Prefs::GetString("STORECOINS", "def"), "def");
    Prefs::DeleteKey("STORECOINS");
    EXPECT_FALSE(Prefs::HasKey("STORECOINS"));
    EXPECT_EQ(Prefs::store().status(), "in memory");
}

TEST_F(PrefsTest, ResetForgetsEverything) {
    Prefs::SetInt("c2", 1);
    Prefs::reset();
    EXPECT_FALSE(Prefs::HasKey("c2"));
}

TEST_F(PrefsTest, CallsGoToTheInstalledStoreAndReachItsFile) {
    TempDir dir;
    Prefs::use(PrefsStore::open(dir.str()));
    Prefs::SetInt("STORECOINS", 2500);
    Prefs::SetString("IsRated", "true");
    // Null drops the file store, and calls fall back to an empty one in memory. The values read
    // below can therefore come only from the file.
    Prefs::use(nullptr);
    EXPECT_FALSE(Prefs::HasKey("STORECOINS"));

    auto store = PrefsStore::open(dir.str());
    EXPECT_EQ(store->getInt("STORECOINS"), 2500);
    EXPECT_EQ(store->getString("IsRated"), "true");
}

}  // namespace
