// Each award's condition, as a table of facts just short of it and just meeting it; and the
// stored side: a won award keeps the date it was first won and is not announced twice.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/progress/Awards.h"
#include "game/progress/EnemyTally.h"
#include "game/progress/LevelRecords.h"
#include "platform/storage/Prefs.h"

namespace {

using game::AwardFacts;
using game::Awards;

// Pars are set to 30 s for every level and all other facts keep AwardFacts' own defaults, so a
// table row sets only what its award looks at. The times in the rows are chosen around this
// number: 30'000 is at par, 29'999 is under it.
AwardFacts parsOnly() {
    AwardFacts f;
    f.parMs.fill(30'000);
    return f;
}

struct ConditionCase {
    std::string award;
    std::string situation;
    std::function<void(AwardFacts&)> facts;
    bool won;
};

// googletest finds this through the parameter's type and prints a failing row as, for example,
// "fleet: two trucks".
std::ostream& operator<<(std::ostream& out, const ConditionCase& c) {
    return out << c.award << ": " << c.situation;
}

// Gives every level the same stars and time. Rows that need one exception call this first and then
// overwrite a single element; the other way round the fill would wipe the exception out.
void finishAll(AwardFacts& f, int stars, int ms) {
    f.bestStars.fill(stars);
    f.bestTimeMs.fill(ms);
}

// Arrays are indexed by level - 1, so bestTimeMs[6] is level 7 and bestTimeMs[9] is level 10. A
// best time of 0 stands for a level not finished: "nine of ten" is made by setting one time back
// to 0. In the masks one bit is one truck or one enemy kind, so 0b10101 is three trucks.
const ConditionCase kCases[] = {
    {"first-finish", "nothing finished", [](AwardFacts&) {}, false},
    {"first-finish", "level 7 finished", [](AwardFacts& f) { f.bestTimeMs[6] = 50'000; }, true},
    {"three-stars", "two stars everywhere", [](AwardFacts& f) { finishAll(f, 2, 40'000); }, false},
    {"three-stars", "three on level 4", [](AwardFacts& f) { f.bestStars[3] = 3; }, true},
    {"all-levels", "nine of ten", [](AwardFacts& f) { finishAll(f, 1, 40'000), f.bestTimeMs[9] = 0; }, false},
    {"all-levels", "all ten", [](AwardFacts& f) { finishAll(f, 1, 40'000); }, true},
    {"all-three-stars", "one level on two",
     [](AwardFacts& f) { finishAll(f, 3, 40'000), f.bestStars[5] = 2; }, false},
    {"all-three-stars", "three everywhere", [](AwardFacts& f) { finishAll(f, 3, 40'000); }, true},
    {"level10-par", "level 10 at par exactly", [](AwardFacts& f) { f.bestTimeMs[9] = 30'000; }, false},
    {"level10-par", "level 9 under par", [](AwardFacts& f) { f.bestTimeMs[8] = 10'000; }, false},
    {"level10-par", "level 10 1 ms under", [](AwardFacts& f) { f.bestTimeMs[9] = 29'999; }, true},
    {"five-par", "four under par", [](AwardFacts& f) { f.bestTimeMs = {1, 1, 1, 1, 40'000, 40'000}; }, false},
    {"five-par", "five under par",
     [](AwardFacts& f) {
         // Only five elements are listed, and the rest of the array becomes 0. In the row above,
         // the last four levels are 0 as well and the award must not be won, so an unfinished
         // level does not count as a time under par although 0 is less than 30'000.
         f.bestTimeMs = {1, 1, 1, 1, 1};
     },
     true},
    {"every-enemy", "one kind missing",
     [](AwardFacts& f) { f.enemyKindsMask = game::EnemyTally::kAllKinds & ~(1 << 4); }, false},
    {"every-enemy", "every kind", [](AwardFacts& f) { f.enemyKindsMask = game::EnemyTally::kAllKinds; },
     true},
    {"all-trucks", "four of five", [](AwardFacts& f) { f.trucksOwnedMask = 0b01111; }, false},
    {"all-trucks", "all five", [](AwardFacts& f) { f.trucksOwnedMask = 0b11111; }, true},
    {"untouched", "a run with damage", [](AwardFacts& f) { finishAll(f, 3, 1); }, false},
    {"untouched", "a run without", [](AwardFacts& f) { f.runWithoutDamage = true; }, true},
    {"fleet", "two trucks", [](AwardFacts& f) { f.trucksFinishedMask = 0b10001; }, false},
    {"fleet", "three trucks", [](AwardFacts& f) { f.trucksFinishedMask = 0b10101; }, true},
    {"hoard", "one coin short", [](AwardFacts& f) { f.coins = Awards::kHoardCoins - 1; }, false},
    {"hoard", "enough", [](AwardFacts& f) { f.coins = Awards::kHoardCoins; }, true},
    {"score", "one short", [](AwardFacts& f) { f.lifetimeScore = Awards::kScoreGoal - 1; }, false},
    {"score", "enough", [](AwardFacts& f) { f.lifetimeScore = Awards::kScoreGoal; }, true},
};

// Adds nothing to the base; it gives the parameterized test below a fixture name of its own.
struct AwardCondition : ::testing::TestWithParam<ConditionCase> {};

TEST_P(AwardCondition, HoldsExactlyWhenMet) {
    const ConditionCase& c = GetParam();
    const game::Award* award = nullptr;
    // The row names its award by id, so the order of Awards::all() does not matter.
    for (const game::Award& a : Awards::all()) {
        if (a.id == c.award) award = &a;
    }
    // A row with an id that no award has stops here, before the null pointer would be used below.
    ASSERT_NE(award, nullptr) << c.award;
    // The pars go in first and the row's facts second, so that a row could also replace the pars.
    AwardFacts facts = parsOnly();
    c.facts(facts);
    EXPECT_EQ(award->won(facts), c.won);
}

INSTANTIATE_TEST_SUITE_P(EachAward, AwardCondition, ::testing::ValuesIn(kCases));

// Keeps the table complete: an award added to Awards::all() without both a winning and a losing
// row fails here, and so does one with no condition text.
TEST(AwardConditions, EveryAwardHasACaseOfEachOutcome) {
    for (const game::Award& a : Awards::all()) {
        bool won = false, notWon = false;
        for (const ConditionCase& c : kCases) {
            if (c.award != a.id) continue;
            (c.won ? won : notWon) = true;
        }
        // Both flags are needed, because an award with only winning rows would also pass if its
        // condition were always true.
        EXPECT_TRUE(won && notWon) << a.id;
        EXPECT_FALSE(a.condition.empty()) << a.id;
    }
}

// Prefs is reached through static calls and is shared by the whole process, so it is emptied on
// both sides of a test: before, against leftovers, and after, so that nothing leaks into the next
// suite.
struct StoredAwards : ::testing::Test {
    void SetUp() override { sc::Prefs::reset(); }
    void TearDown() override { sc::Prefs::reset(); }
};

TEST_F(StoredAwards, AWonAwardKeepsItsFirstDateAndIsAnnouncedOnce) {
    AwardFacts facts = parsOnly();
    facts.runWithoutDamage = true;
    // Only one fact is set, so exactly one award may come back. The result lists what this call
    // newly stored, not everything won so far.
    auto first = Awards::storeNewlyWon(facts, 20261224);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]->id, "untouched");
    // The facts still meet the condition a day later, but the award already has a stored date.
    // Nothing is returned, and the key "award." plus the id keeps the earlier day.
    EXPECT_TRUE(Awards::storeNewlyWon(facts, 20261225).empty());
    EXPECT_EQ(sc::Prefs::GetInt("award.untouched"), 20261224);
}

TEST_F(StoredAwards, FactsComeFromTheStoredRecordsTrucksEnemiesAndWallet) {
    // Two trucks finish level 10: truck 2 in 50 s with three stars, truck 0 in 45 s with no stars
    // stored. The facts take the best of each over all trucks, so the expected 45'000 and 3 come
    // from different trucks.
    sc::Prefs::SetInt(game::LevelRecords::key(10, 2, "timeUsedMs"), 50'000);
    sc::Prefs::SetInt(game::LevelRecords::key(10, 2, "stars"), 3);
    sc::Prefs::SetInt(game::LevelRecords::key(10, 0, "timeUsedMs"), 45'000);
    // Key "c3" sets bit 2 of the owned mask. Bit 0 is expected too although no key is stored for
    // it, since the first truck counts as owned from the start: 0b101.
    sc::Prefs::SetInt("c3", 1);
    sc::Prefs::SetInt("STORECOINS", 1234);
    sc::Prefs::SetInt("LBScore", 5678);
    game::EnemyTally::destroyed("roboController");
    // A name that is not a known kind must leave the mask alone, so only bit 6 is set below.
    game::EnemyTally::destroyed("no such kind");
    // Pars are not stored in Prefs; the caller hands them in and they are passed through to parMs.
    std::array<int, 10> pars{};
    pars.fill(60'000);
    const AwardFacts f = Awards::storedFacts(pars);
    EXPECT_EQ(f.bestTimeMs[9], 45'000);
    EXPECT_EQ(f.bestStars[9], 3);
    EXPECT_EQ(f.bestTimeMs[0], 0);
    EXPECT_EQ(f.trucksFinishedMask, 0b101);
    EXPECT_EQ(f.trucksOwnedMask, 0b101);
    EXPECT_EQ(f.enemyKindsMask, 1 << 6);
    EXPECT_EQ(f.coins, 1234);
    EXPECT_EQ(f.lifetimeScore, 5678);
    EXPECT_EQ(f.parMs[9], 60'000);
}

}  // namespace
