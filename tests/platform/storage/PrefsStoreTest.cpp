/*
 * Exercises PrefsStore on a real SQLite file in a temporary folder, and on a store kept in memory.
 * Tests write through one store and then look at the result from another side: a reopened store, a
 * second store on the same file, or raw SQL. Each call of the fixture's open() reaches the same
 * progress.db, so a test can close and reopen it or hold two stores at once. Several tests reopen
 * before reading because an open store can answer from values it already holds, which proves
 * nothing about the file.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "RawSql.h"
#include "TempDir.h"
#include "platform/storage/PrefsStore.h"

using namespace sc;
using sc::test::TempDir;

namespace {

// GoogleTest builds the fixture anew for each test, so no progress.db carries over from one to the
// next. Stores held in a test's local variables are destroyed when its body ends, before dir
// removes the folder.
struct PrefsStoreTest : ::testing::Test {
    TempDir dir;
    std::filesystem::path file() const { return dir / "progress.db"; }
    // Passes the folder, not the file: the store adds the name progress.db itself, and file() has
    // to match it.
    std::unique_ptr<PrefsStore> open() { return PrefsStore::open(dir.str()); }
};

TEST_F(PrefsStoreTest, FreshStoreIsEmptyAndGivesDefaults) {
    test::LogCapture log;
    auto store = open();
    EXPECT_FALSE(store->readOnly());
    // The status tells a new file from an existing one: "created" here, "opened" when a later
    // store finds the file in place.
    EXPECT_EQ(store->status(), "created " + file().string());
    EXPECT_TRUE(std::filesystem::exists(file()));
    EXPECT_TRUE(store->keys().empty());
    EXPECT_FALSE(store->hasKey("STORECOINS"));
    EXPECT_EQ(store->getInt("STORECOINS"), 0);
    EXPECT_EQ(store->getInt("LEVELSUNLOCK", 1), 1);
    EXPECT_EQ(store->getString("IsRated", "false"), "false");
    EXPECT_EQ(store->getString("IsRated"), "");
    EXPECT_EQ(log.count(LogLevel::Error), 0) << log.all();
}

TEST_F(PrefsStoreTest, MissingDirectoriesAreCreated) {
    // None of the three nested folders exists yet, so open() has to create the whole chain and not
    // just the last one.
    auto store = PrefsStore::open((dir / "a" / "b" / "steelconvoy").string());
    store->setInt("x", 1);
    EXPECT_FALSE(store->readOnly());
    EXPECT_TRUE(std::filesystem::exists(dir / "a" / "b" / "steelconvoy" / "progress.db"));
}

TEST_F(PrefsStoreTest, ValuesRoundTripAndTheOtherTypeReadsAsDefault) {
    struct Case {
        const char* key;
        bool isInt;
        int number;
        std::string text;
    };
    // INT_MAX and INT_MIN test both ends of the range. A stored zero equals getInt's own default,
    // so it can be told from a missing key only by hasKey or by asking with another default.
    // "12345" must stay text and not turn into a number.
    const std::vector<Case> cases = {
        {"STORECOINS", true, 1000, ""}, {"LBScore", true, INT_MAX, ""}, {"neg", true, INT_MIN, ""},
        {"zero", true, 0, ""},          {"IsRated", false, 0, "true"},  {"blank", false, 0, ""},
        {"digits", false, 0, "12345"},
    };
    auto store = open();
    for (const Case& c : cases) {
        if (c.isInt) {
            store->setInt(c.key, c.number);
        } else {
            store->setString(c.key, c.text);
        }
    }
    // Pass 0 reads from the store that did the writing, pass 1 from one newly opened on the file,
    // so a value that never reached the file fails in pass 1.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.key) + (pass == 0 ? " while open" : " after reopening"));
            EXPECT_TRUE(store->hasKey(c.key));
            if (c.isInt) {
                // No case holds -7 or "def", so getting one of them back shows that the default
                // was used and not a stored value.
                EXPECT_EQ(store->getInt(c.key, -7), c.number);
                EXPECT_EQ(store->getString(c.key, "def"), "def");
            } else {
                EXPECT_EQ(store->getString(c.key, "def"), c.text);
                EXPECT_EQ(store->getInt(c.key, -7), -7);
            }
        }
        // The old store is closed first. Assigning open() directly would build the new store while
        // the old one still had the file open.
        store.reset();
        store = open();
        EXPECT_EQ(store->status(), "opened " + file().string());
    }
}

TEST_F(PrefsStoreTest, AKeyTakesTheTypeOfItsLastWrite) {
    auto store = open();
    store->setInt("k", 5);
    store->setString("k", "five");
    store.reset();
    store = open();
    EXPECT_EQ(store->getString("k"), "five");
    EXPECT_EQ(store->getInt("k", -1), -1);
    store->setInt("k", 6);
    store.reset();
    store = open();
    EXPECT_EQ(store->getInt("k"), 6);
    EXPECT_EQ(store->getString("k", "def"), "def");
    // Three stores wrote or read this key with changing types, yet there is one row: a write of
    // the other type replaces the old value and leaves no second row behind.
    EXPECT_EQ(test::rawNumber(file(), "SELECT count(*) FROM prefs"), 1);
}

TEST_F(PrefsStoreTest, DeletedKeysStayDeletedAfterReopening) {
    auto store = open();
    store->setInt("a", 1);
    store->setString("b", "two");
    store->setInt("c", 3);
    store->deleteKey("b");
    // Deleting a key that was never stored must neither fail nor disturb the others.
    store->deleteKey("never-set");
    EXPECT_FALSE(store->hasKey("b"));
    store.reset();
    store = open();
    EXPECT_EQ(store->keys(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(store->getString("b", "gone"), "gone");
}

TEST_F(PrefsStoreTest, HostileKeysAndValuesAreStoredAsTheyAre) {
    // SQL fragments, parameter marks, wildcards, control characters, multi-byte UTF-8 and lengths
    // of 100000 and 1048576 bytes. Text pasted into a statement instead of bound to it, or cut at
    // some length, would come back changed or damage the table.
    const std::vector<std::string> texts = {
        "'; DROP TABLE prefs; --",
        "\" OR 1=1 --",
        "Robert'); DELETE FROM prefs WHERE ('1'='1",
        "?1 ?2 :name @x $y",
        "%_*[]\\",
        "line\nbreak\ttab\r",
        "\xd0\xba\xd0\xbb\xd1\x8e\xd1\x87 \xf0\x9f\x9a\x9a \xe4\xb8\xad",
        "",
        std::string(100000, 'k'),
        std::string(1 << 20, 'v'),
    };
    auto store = open();
    // The index wraps round: with 10 texts, number 9 holds number 0, so each text also serves once
    // as a value.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Each text once as a key, holding the next text as its value.
        store->setString(texts[i], texts[(i + 1) % texts.size()]);
    }
    store.reset();
    store = open();
    // The texts must differ from one another, since a repeated one would overwrite its earlier
    // entry and make this count fall short.
    ASSERT_EQ(store->keys().size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE("key #" + std::to_string(i));
        EXPECT_TRUE(store->hasKey(texts[i]));
        EXPECT_EQ(store->getString(texts[i], "absent"), texts[(i + 1) % texts.size()]);
    }
    EXPECT_EQ(test::rawNumber(file(), "SELECT count(*) FROM prefs"), static_cast<std::int64_t>(texts.size()));
    EXPECT_EQ(store->integrityCheck(), "ok");
}

TEST_F(PrefsStoreTest, StoredValuesOfUnknownKindOrBeyondIntReadAsDefaults) {
    // The temporary store lives until the end of this statement. It creates the file with its
    // prefs table and is closed again before the raw inserts need that table.
    open()->setInt("plain", 4);
    // The columns are key, kind, integer and text. Kind 0 is an integer, and 7 is a kind the store
    // does not know. 1099511627776 is 2^40 and -2147483649 is one below INT_MIN: both fit SQLite's
    // 64-bit integers but not an int. -2147483648 is INT_MIN itself and must still be read.
    test::rawExec(file(),
                  "INSERT INTO prefs VALUES ('odd', 7, 3, 'x');"
                  "INSERT INTO prefs VALUES ('huge', 0, 1099511627776, NULL);"
                  "INSERT INTO prefs VALUES ('tiny', 0, -2147483649, NULL);"
                  "INSERT INTO prefs VALUES ('edge', 0, -2147483648, NULL);");
    auto store = open();
    // The rows went in as plain, odd, huge, tiny, edge, so this also shows that keys() sorts by
    // name. Rows whose value cannot be read are still listed.
    EXPECT_EQ(store->keys(), (std::vector<std::string>{"edge", "huge", "odd", "plain", "tiny"}));
    EXPECT_TRUE(store->hasKey("odd"));
    EXPECT_EQ(store->getInt("odd", -1), -1);
    EXPECT_EQ(store->getString("odd", "def"), "def");
    EXPECT_EQ(store->getInt("huge", -1), -1);
    EXPECT_EQ(store->getInt("tiny", -1), -1);
    EXPECT_EQ(store->getInt("edge", -1), INT_MIN);
    EXPECT_EQ(store->getInt("plain"), 4);
}

TEST_F(PrefsStoreTest, InMemoryStoreKeepsValuesAndWritesNoFile) {
    auto store = PrefsStore::inMemory();
    store->setInt("a", 1);
    store->setString("b", "x");
    EXPECT_EQ(store->getInt("a"), 1);
    EXPECT_EQ(store->getString("b"), "x");
    EXPECT_FALSE(store->readOnly());
    EXPECT_EQ(store->status(), "in memory");
    EXPECT_EQ(store->integrityCheck(), "ok");
}

TEST_F(PrefsStoreTest, EveryWriteIsInTheFileBeforeTheStoreCloses) {
    auto store = open();
    store->setInt("STORECOINS", 2500);
    store->setString("IsRated", "true");
    // Read through a second connection while the store is still open.
    EXPECT_EQ(test::rawNumber(file(), "SELECT ivalue FROM prefs WHERE key = 'STORECOINS'"), 2500);
    EXPECT_EQ(test::rawNumber(file(), "SELECT count(*) FROM prefs WHERE key = 'IsRated' AND svalue = 'true'"),
              1);
    // SQLite records write-ahead logging in the database file itself, so this separate connection
    // reports the mode the store has set.
    EXPECT_EQ(test::rawText(file(), "PRAGMA journal_mode"), "wal");
}

// Two stores on one file stand for two copies of the game: each adds to what the file holds,
// not to what it read at open, and each ends up holding the sum.
TEST_F(PrefsStoreTest, UpdateIntAddsToTheStoredValueSoTwoStoresOnOneFileBothCount) {
    auto first = open();
    auto second = open();
    // add(n) builds the change function. updateInt calls it with the stored int, or with the given
    // default when the key holds none, and returns the new value.
    const auto add = [](int amount) { return [amount](int stored) { return stored + amount; }; };
    EXPECT_EQ(first->updateInt("STORECOINS", 0, add(1000)), 1000);
    // second was opened while the key was absent, yet it gets 1000 + 500 = 1500. In the same way
    // first then works on 1500 and not on its own earlier 1000, giving 1300.
    EXPECT_EQ(second->updateInt("STORECOINS", 0, add(500)), 1500);
    EXPECT_EQ(first->updateInt("STORECOINS", 0, add(-200)), 1300);
    EXPECT_EQ(first->getInt("STORECOINS"), 1300);
    // The file holds 1300 by now, but second still answers 1500: getInt gives what the store last
    // took in and does not look at the file again.
    EXPECT_EQ(second->getInt("STORECOINS"), 1500);
    EXPECT_EQ(test::rawNumber(file(), "SELECT ivalue FROM prefs WHERE key = 'STORECOINS'"), 1300);
    // A string or a number beyond int under the key counts from the default, like getInt.
    first->setString("LEVELSUNLOCK", "lots");
    EXPECT_EQ(second->updateInt("LEVELSUNLOCK", 1, add(1)), 2);
    test::rawExec(file(), "INSERT INTO prefs VALUES ('sessioncount', 0, 1099511627776, NULL)");
    EXPECT_EQ(first->updateInt("sessioncount", 0, add(1)), 1);
    EXPECT_EQ(open()->getInt("sessioncount"), 1);
}

TEST_F(PrefsStoreTest, UpdateIntWithoutAFileWorksOnTheValueInMemory) {
    auto store = PrefsStore::inMemory();
    store->setInt("c", 5);
    // Tripling shows that the change receives the stored 5, as the default would give 0 * 3 = 0.
    // The key "new" has no value, so its change starts from the default 7 and stores 8.
    EXPECT_EQ(store->updateInt("c", 0, [](int stored) { return stored * 3; }), 15);
    EXPECT_EQ(store->updateInt("new", 7, [](int stored) { return stored + 1; }), 8);
    EXPECT_EQ(store->getInt("c"), 15);
    EXPECT_EQ(store->getInt("new"), 8);
}

// Several keys at once read what the file holds now (another store's writes included), keys
// holding no int are left out of what the change sees, and all of it lands in the file together.
TEST_F(PrefsStoreTest, UpdateIntsReadsTheFileAndStoresEveryKeyTogether) {
    auto first = open();
    auto second = open();
    first->setInt("a", 1);
    first->setString("text", "not a number");
    second->setInt("b", 20);  // first has not read it
    PrefsInts seen;
    // Of the four keys, "text" holds a string and "absent" holds nothing, so the change is given
    // two entries: a with 1, and b with the 20 that second wrote.
    const PrefsInts stored = first->updateInts({"a", "b", "text", "absent"}, [&](PrefsInts& ints) {
        // Copied before the changes below, so that it shows exactly what the store passed in.
        seen = ints;
        ints["a"] += 100;
        ints["b"] += 100;
        // Adding an entry is how the change gives a value to a key that had none. "text" is not
        // added, so its string must survive the update.
        ints["absent"] = 7;
    });
    EXPECT_EQ(seen, (PrefsInts{{"a", 1}, {"b", 20}}));
    EXPECT_EQ(stored, (PrefsInts{{"a", 101}, {"absent", 7}, {"b", 120}}));
    // The update also refreshes what first holds in memory, so b reads 120 without reopening.
    EXPECT_EQ(first->getInt("b"), 120);
    EXPECT_EQ(first->getString("text"), "not a number");
    auto reopened = open();
    EXPECT_EQ(reopened->getInt("a"), 101);
    EXPECT_EQ(reopened->getInt("b"), 120);
    EXPECT_EQ(reopened->getInt("absent"), 7);
}

TEST_F(PrefsStoreTest, UpdateIntsWithoutAFileWorksOnTheValuesInMemory) {
    auto store = PrefsStore::inMemory();
    store->setInt("a", 2);
    const PrefsInts stored = store->updateInts({"a", "b"}, [](PrefsInts& ints) {
        ints["a"] *= 5;
        // C++17 evaluates the right side of an assignment first, so count() runs before ints["b"]
        // inserts the entry. A result of -1 would mean the store had passed in an entry for a key
        // without a value.
        ints["b"] = ints.count("b") ? -1 : 3;
    });
    EXPECT_EQ(stored, (PrefsInts{{"a", 10}, {"b", 3}}));
    EXPECT_EQ(store->getInt("a"), 10);
    EXPECT_EQ(store->getInt("b"), 3);
}

// The copy holds every value written so far (they sit in the write-ahead log until a checkpoint),
// opens as a store of its own, and an existing file is never replaced.
TEST_F(PrefsStoreTest, CopyToWritesEveryValueToANewFileAndReplacesNothing) {
    auto store = open();
    store->setInt("STORECOINS", -5000);
    store->setString("LBScore", "it's lots");
    // The copy gets a folder of its own and the name progress.db, so that PrefsStore::open can
    // find it there.
    const std::filesystem::path copy = dir / "copy" / "progress.db";
    std::filesystem::create_directories(copy.parent_path());
    std::string error;
    ASSERT_TRUE(store->copyTo(copy, error)) << error;
    auto copied = PrefsStore::open(copy.parent_path().string(), OpenMode::ReadOnly);
    EXPECT_EQ(copied->getInt("STORECOINS"), -5000);
    EXPECT_EQ(copied->getString("LBScore"), "it's lots");
    EXPECT_EQ(copied->integrityCheck(), "ok");

    // Changes the source so that a replaced copy would show: it would then read 0 and not -5000.
    store->setInt("STORECOINS", 0);
    EXPECT_FALSE(store->copyTo(copy, error));
    EXPECT_NE(error.find("exists already"), std::string::npos) << error;
    EXPECT_EQ(PrefsStore::open(copy.parent_path().string(), OpenMode::ReadOnly)->getInt("STORECOINS"), -5000);
    EXPECT_FALSE(PrefsStore::inMemory()->copyTo(dir / "other.db", error));
}

}  // namespace
