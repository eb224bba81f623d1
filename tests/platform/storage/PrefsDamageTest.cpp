/*
 * Feeds PrefsStore files it cannot use and checks that opening one for writing keeps the old bytes
 * under a .corrupt- name and starts a working store in its place. The parameterized test runs this
 * for each kind of damage; the later tests cover the write-ahead log, repeated damage and two
 * files that must not count as damaged, an empty one and one of a newer version. Contents are read
 * before the store opens them, so that a later comparison can show any change.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "RawSql.h"
#include "TempDir.h"
#include "platform/storage/PrefsStore.h"

using namespace sc;
using sc::test::readBytes;
using sc::test::TempDir;
using sc::test::writeBytes;

namespace {

constexpr std::size_t kPageSize = 4096;

// A fixed seed gives the same bytes on every run, so a failing case can be repeated.
std::string noise(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    return bytes;
}

// Each builds a bad progress.db in the directory.
struct Damage {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything. They return
    // void, which the ASSERT macros inside them require.
    void (*make)(const std::filesystem::path& file);
};

const Damage kDamages[] = {
    {"noise", [](const std::filesystem::path& file) { writeBytes(file, noise(3 * kPageSize, 7)); }},
    {"text", [](const std::filesystem::path& file) { writeBytes(file, "coins=1000\nlevels=3\n"); }},
    {"another program's database",
     [](const std::filesystem::path& file) {
         test::rawExec(file, "CREATE TABLE scores (name TEXT, points INTEGER)");
     }},
    {"our marker on another layout",
     [](const std::filesystem::path& file) {
         test::rawExec(file,
                       "CREATE TABLE prefs (key TEXT PRIMARY KEY, value TEXT); PRAGMA application_id = " +
                           std::to_string(test::kPrefsApplicationId) + "; PRAGMA user_version = 1;");
     }},
    {"our layout without a version",
     [](const std::filesystem::path& file) {
         test::rawExec(
             file,
             "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ivalue INTEGER, "
             "svalue TEXT); PRAGMA application_id = " +
                 std::to_string(test::kPrefsApplicationId));
     }},
    {"a damaged table page",
     [](const std::filesystem::path& file) {
         {
             // The inner block destroys the store before the file is read and patched as raw
             // bytes.
             auto store = PrefsStore::open(file.parent_path().string());
             for (int i = 0; i < 300; ++i)
                 store->setInt("key" + std::to_string(i), i);
         }
         std::string bytes = readBytes(file);
         // Page 2 covers bytes 4096 to 8191, of which 4096 to 4159 are overwritten. Page 1 with
         // the SQLite header and the application id stays intact, so this damage cannot be found
         // by looking at the header alone.
         ASSERT_GE(bytes.size(), 3 * kPageSize);
         // Page 2 is the table's root; its header and cell pointers become noise.
         bytes.replace(kPageSize, 64, noise(64, 11));
         writeBytes(file, bytes);
     }},
};

struct PrefsDamageTest : ::testing::TestWithParam<Damage> {
    TempDir dir;
    std::filesystem::path file() const { return dir / "progress.db"; }
};

TEST_P(PrefsDamageTest, IsMovedAsideUntouchedAndAFreshStoreWorks) {
    GetParam().make(file());
    const std::string original = readBytes(file());
    test::LogCapture log;
    auto store = PrefsStore::open(dir.str());

    const std::vector<std::string> names = dir.entries();
    std::vector<std::string> aside;
    for (const std::string& name : names) {
        // rfind with position 0 tests for a prefix. Companions are left out, so the count below is
        // of main files only.
        if (name.rfind("progress.db.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos) {
            aside.push_back(name);
        }
    }
    ASSERT_EQ(aside.size(), 1u) << ::testing::PrintToString(names);
    EXPECT_EQ(readBytes(dir / aside.front()), original);
    EXPECT_EQ(log.count(LogLevel::Error, "moved it aside to " + (dir / aside.front()).string()), 1)
        << log.all();
    EXPECT_NE(store->status().find("moved the damaged file aside"), std::string::npos) << store->status();

    EXPECT_FALSE(store->readOnly());
    EXPECT_TRUE(store->keys().empty());
    store->setInt("STORECOINS", 1000);
    // The first store has to be gone before the second opens, so that the value comes from the
    // file and not from memory.
    store.reset();
    store = PrefsStore::open(dir.str());
    // The status says opened, not created, so the replacement is itself accepted as a sound
    // database on the next start.
    EXPECT_EQ(store->status(), "opened " + file().string());
    EXPECT_EQ(store->getInt("STORECOINS"), 1000);
    EXPECT_EQ(store->integrityCheck(), "ok");
    EXPECT_EQ(readBytes(dir / aside.front()), original);
}

INSTANTIATE_TEST_SUITE_P(Files, PrefsDamageTest, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "a damaged table page" becomes adamagedtablepage. The
                             // cast is needed because isalnum is undefined for negative char
                             // values.
                             std::string name;
                             for (const char* c = info.param.name; *c != '\0'; ++c) {
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             }
                             return name;
                         });

TEST(PrefsDamage, TheWriteAheadLogGoesAsideWithItsFile) {
    TempDir dir;
    const std::string wal = noise(5000, 3);
    writeBytes(dir / "progress.db", noise(kPageSize, 5));
    writeBytes(dir / "progress.db-wal", wal);
    auto store = PrefsStore::open(dir.str());
    // The write makes the fresh store use its own log, which must not be mixed with the one left
    // by the damaged file.
    store->setInt("a", 1);
    int walsAside = 0;
    for (const std::string& name : dir.entries()) {
        if (name.rfind("progress.db.corrupt-", 0) == 0 && name.size() > 4 &&
            name.substr(name.size() - 4) == "-wal") {
            ++walsAside;
            EXPECT_EQ(readBytes(dir / name), wal);
        }
    }
    EXPECT_EQ(walsAside, 1) << ::testing::PrintToString(dir.entries());
    EXPECT_EQ(store->integrityCheck(), "ok");
}

// The three opens can fall within the same second, so names made from the time alone could collide
// and one copy would replace another.
TEST(PrefsDamage, EachDamagedFileKeepsItsOwnCopy) {
    TempDir dir;
    const std::vector<std::string> contents = {"first bad file", "second bad file", "third bad file"};
    for (const std::string& content : contents) {
        writeBytes(dir / "progress.db", content);
        PrefsStore::open(dir.str());
    }
    std::vector<std::string> kept;
    for (const std::string& name : dir.entries()) {
        if (name.rfind("progress.db.corrupt-", 0) == 0) kept.push_back(readBytes(dir / name));
    }
    // Sorting the contents makes the comparison independent of the order in which the names are
    // listed.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first bad file", "second bad file", "third bad file"}));
}

TEST(PrefsDamage, AnEmptyFileIsAFreshDatabaseNotDamage) {
    TempDir dir;
    writeBytes(dir / "progress.db", "");
    auto store = PrefsStore::open(dir.str());
    EXPECT_EQ(store->status(), "created " + (dir / "progress.db").string());
    // The companions are present because the store is still open here in write-ahead mode.
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"progress.db", "progress.db-shm", "progress.db-wal"}));
}

TEST(PrefsDamage, ADatabaseOfANewerVersionIsReadButNeitherWrittenNorMoved) {
    TempDir dir;
    PrefsStore::open(dir.str())->setInt("STORECOINS", 700);
    test::rawExec(dir / "progress.db", "PRAGMA user_version = 2");
    // Taken after the version was raised, so the comparison at the end covers only what the newer
    // file goes through when opened by this store.
    const std::string before = readBytes(dir / "progress.db");
    test::LogCapture log;
    auto store = PrefsStore::open(dir.str());
    EXPECT_TRUE(store->readOnly());
    EXPECT_NE(store->status().find("newer version"), std::string::npos) << store->status();
    EXPECT_EQ(store->getInt("STORECOINS"), 700);
    store->setInt("STORECOINS", 5);
    // The new value is readable from memory while the file keeps 700.
    EXPECT_EQ(store->getInt("STORECOINS"), 5);
    store.reset();
    EXPECT_EQ(readBytes(dir / "progress.db"), before);
    EXPECT_EQ(log.count(LogLevel::Error, "progress will not be saved"), 1) << log.all();
    for (const std::string& name : dir.entries())
        EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
}

}  // namespace
