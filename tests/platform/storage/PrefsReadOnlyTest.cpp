/*
 * Checks the store when it may not or cannot write: opened read-only on request, without a file,
 * in a directory without write permission, or with a log whose index is unreadable. In the first
 * three, changes stay in memory and the file is left alone; in the last the profile is refused
 * rather than shown with old values. Permission bits do not bind root, so those tests prepare the
 * files first, then run the store in an unprivileged child, and compare the files afterwards in
 * the parent. Checks in the child collect text, because a failed expectation there would not reach
 * the parent's test result.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "InChild.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "platform/storage/PrefsStore.h"

using namespace sc;
using sc::test::readBytes;
using sc::test::TempDir;
using sc::test::writeBytes;

namespace {

// The store is destroyed on return, so callers can change permissions and read bytes with no
// connection open.
void fillStore(const std::string& dir) {
    auto store = PrefsStore::open(dir);
    store->setInt("STORECOINS", 1234);
    store->setString("IsRated", "true");
}

TEST(PrefsReadOnly, OpenedReadOnlyItReadsValuesKeepsWritesInMemoryAndLeavesTheFile) {
    TempDir dir;
    fillStore(dir.str());
    const std::string before = readBytes(dir / "progress.db");
    {
        test::LogCapture log;
        auto store = PrefsStore::open(dir.str(), OpenMode::ReadOnly);
        EXPECT_TRUE(store->readOnly());
        EXPECT_EQ(store->status(),
                  "read-only because it was opened read-only on request: " + (dir / "progress.db").string());
        EXPECT_EQ(
            log.count(LogLevel::Info, "Progress: opened " + (dir / "progress.db").string() + " read-only"), 1)
            << log.all();
        EXPECT_EQ(store->getInt("STORECOINS"), 1234);
        EXPECT_EQ(store->getString("IsRated"), "true");
        store->setInt("STORECOINS", 99);
        store->setString("new", "x");
        // A deletion in memory has to hide the value that is still in the file, so hasKey must not
        // fall back to it.
        store->deleteKey("IsRated");
        EXPECT_EQ(store->getInt("STORECOINS"), 99);
        EXPECT_EQ(store->getString("new"), "x");
        EXPECT_FALSE(store->hasKey("IsRated"));
        EXPECT_EQ(store->integrityCheck(), "ok");
        EXPECT_EQ(log.count(LogLevel::Error), 0) << "reading only was asked for: " << log.all();
    }
    // Read after the block has ended, so that anything the store might write while closing is
    // covered too.
    EXPECT_EQ(readBytes(dir / "progress.db"), before);
    auto store = PrefsStore::open(dir.str());
    EXPECT_EQ(store->getInt("STORECOINS"), 1234);
    EXPECT_EQ(store->getString("IsRated"), "true");
    EXPECT_FALSE(store->hasKey("new"));
}

TEST(PrefsReadOnly, WithoutAFileItKeepsProgressInMemoryAndCreatesNothing) {
    TempDir dir;
    test::LogCapture log;
    auto store = PrefsStore::open(dir.str(), OpenMode::ReadOnly);
    EXPECT_TRUE(store->readOnly());
    // The status starts differently from the read-only one above: with no file to read there are
    // no stored values behind the memory.
    EXPECT_EQ(store->status().rfind("in memory only because", 0), 0u) << store->status();
    EXPECT_EQ(log.count(LogLevel::Error, "progress is kept in memory and will not be saved"), 1) << log.all();
    store->setInt("a", 3);
    EXPECT_EQ(store->getInt("a"), 3);
    EXPECT_TRUE(dir.entries().empty()) << ::testing::PrintToString(dir.entries());
}

TEST(PrefsReadOnly, ADamagedFileOpenedReadOnlyStaysWhereItIs) {
    TempDir dir;
    writeBytes(dir / "progress.db", "not a database at all, just text");
    auto store = PrefsStore::open(dir.str(), OpenMode::ReadOnly);
    EXPECT_TRUE(store->readOnly());
    EXPECT_NE(store->status().find("not a database"), std::string::npos) << store->status();
    // A writable open would move this file aside; a read-only one must neither rename it nor
    // create companions next to it.
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"progress.db"}));
    EXPECT_EQ(readBytes(dir / "progress.db"), "not a database at all, just text");
}

void check(std::string& failures, bool holds, const std::string& what) {
    if (!holds) failures += what + "\n";
}

void runUnprivileged(const std::function<std::string()>& body) {
    const std::string report = test::runInChild(body);
    // The skip returns from this helper only. The caller goes on, so its checks after the call
    // must also hold when the child did nothing.
    if (report.rfind(test::kSkip, 0) == 0) GTEST_SKIP() << report;
    EXPECT_EQ(report, "");
}

struct DirectoryCase {
    const char* name;
    // Applied to progress.db alone. The directory is write-protected in both cases, so even a file
    // with mode 0666 has to end up read-only.
    mode_t fileMode;
};

struct PrefsReadOnlyDirectory : ::testing::TestWithParam<DirectoryCase> {};

TEST_P(PrefsReadOnlyDirectory, AFileInAReadOnlyDirectoryIsReadNotWritten) {
    TempDir dir;
    const std::string data = (dir / "data").string();
    fillStore(data);
    // The child runs as another user and needs search permission on the parent directory to reach
    // the data at all.
    chmod(dir.path().c_str(), 0755);
    chmod((dir / "data" / "progress.db").c_str(), GetParam().fileMode);
    // Mode 0555 still allows listing and reading but no new entries, so SQLite cannot create its
    // -wal and -shm files here.
    chmod(data.c_str(), 0555);
    const std::string before = readBytes(dir / "data" / "progress.db");

    runUnprivileged([&] {
        std::string failures = test::becomeUnprivileged(data);
        // The text here is a skip reason, which travels through the pipe to runUnprivileged.
        if (!failures.empty()) return failures;
        test::LogCapture log;
        auto store = PrefsStore::open(data);
        check(failures, store->readOnly(), "not read-only: " + store->status());
        check(failures, store->status().rfind("read-only because", 0) == 0, "status: " + store->status());
        check(failures, store->getInt("STORECOINS") == 1234, "coins not read");
        check(failures, store->getString("IsRated") == "true", "rated not read");
        store->setInt("STORECOINS", 5);
        check(failures, store->getInt("STORECOINS") == 5, "write not kept in memory");
        check(failures, log.count(LogLevel::Error, "progress will not be saved") == 1, "log: " + log.all());
        return failures;
    });
    EXPECT_EQ(readBytes(dir / "data" / "progress.db"), before);
    // The listing shows that neither the setup nor the child left companions behind.
    EXPECT_EQ(std::vector<std::string>{"progress.db"}, [&] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(data))
            names.push_back(entry.path().filename());
        return names;
    }());
}

INSTANTIATE_TEST_SUITE_P(Modes, PrefsReadOnlyDirectory,
                         ::testing::Values(DirectoryCase{"WriteProtectedFile", 0444},
                                           DirectoryCase{"WritableFile", 0666}),
                         [](const ::testing::TestParamInfo<DirectoryCase>& info) { return info.param.name; });

TEST(PrefsReadOnly, WhereNothingCanBeCreatedProgressIsKeptInMemory) {
    TempDir dir;
    chmod(dir.path().c_str(), 0755);
    std::filesystem::create_directory(dir / "locked");
    chmod((dir / "locked").c_str(), 0555);
    // Two ways to fail: a directory that exists but cannot be written, and one that is missing and
    // cannot be created under its locked parent.
    const std::vector<std::string> dataDirs = {(dir / "locked").string(),
                                               (dir / "locked" / "steelconvoy").string()};

    runUnprivileged([&] {
        std::string failures = test::becomeUnprivileged(dir / "locked");
        if (!failures.empty()) return failures;
        for (const std::string& data : dataDirs) {
            // A new capture in each round, so the expected single error line is counted per
            // directory.
            test::LogCapture log;
            auto store = PrefsStore::open(data);
            check(failures, store->readOnly(), data + " not read-only");
            check(failures, store->status().rfind("in memory only because", 0) == 0,
                  "status: " + store->status());
            check(failures, log.count(LogLevel::Error, "will not be saved") == 1, "log: " + log.all());
            store->setInt("STORECOINS", 5);
            check(failures, store->getInt("STORECOINS") == 5, data + ": write not kept in memory");
        }
        return failures;
    });
    EXPECT_TRUE(std::filesystem::is_empty(dir / "locked"));
}

}  // namespace

namespace {

// The state a crash leaves: the last values only in the write-ahead log, beside its index.
void crashedStoreIn(const std::filesystem::path& dir) {
    TempDir live;
    // The store stays open while its files are copied. Closing the last connection would normally
    // make SQLite move the log into the main file and delete it, and the crash state would be
    // lost.
    auto store = PrefsStore::open(live.str());
    store->setInt("STORECOINS", 1234);
    store->setInt("HelpDone", 1);
    std::filesystem::create_directories(dir);
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::copy_file(live / (std::string("progress.db") + suffix),
                                   dir / (std::string("progress.db") + suffix));
}

TEST(PrefsReadOnly, ALogWhoseIndexCannotBeOpenedRefusesTheProfileNamingFileAndPermission) {
    TempDir dir;
    const std::filesystem::path data = dir / "data";
    crashedStoreIn(data);
    ASSERT_GT(std::filesystem::file_size(data / "progress.db-wal"), 0u) << "the values must be in the log";
    chmod(dir.path().c_str(), 0755);
    // Only the index loses its permissions; the main file and the log stay readable. The directory
    // mode set next prevents a new index from being created in its place.
    chmod((data / "progress.db-shm").c_str(), 0);
    chmod(data.c_str(), 0555);
    const std::string before = readBytes(data / "progress.db") + readBytes(data / "progress.db-wal");

    runUnprivileged([&] {
        std::string failures = test::becomeUnprivileged(data);
        if (!failures.empty()) return failures;
        test::LogCapture log;
        auto store = PrefsStore::open(data.string());
        const std::string shm = (data / "progress.db-shm").string();
        auto expect = [&](bool ok, const std::string& what) {
            if (!ok) failures += what + "\n";
        };
        // Without the index the newest values in the log are out of reach, and opening the main
        // file alone would pass off older progress as current.
        expect(!store->refusal().empty(), "the profile is refused, status: " + store->status());
        expect(store->refusal().find(shm + " cannot be opened (Permission denied") != std::string::npos,
               "names the file and the permission: " + store->refusal());
        expect(store->refusal().find("mode 0000") != std::string::npos,
               "gives the mode: " + store->refusal());
        expect(!store->hasKey("HelpDone") && !store->hasKey("STORECOINS"), "shows no old progress");
        // Unlike the read-only and memory cases, a refusal logs no error itself; the text is left
        // for the caller to report.
        expect(log.count(LogLevel::Error) == 0, "the caller says it, once: " + log.all());
        return failures;
    });
    // The directory becomes writable and the index readable again, so the final open meets the
    // state the crash left.
    chmod(data.c_str(), 0755);
    chmod((data / "progress.db-shm").c_str(), 0644);
    // Compared before the store is opened again, because a writable open may itself change the
    // main file and the log.
    EXPECT_EQ(readBytes(data / "progress.db") + readBytes(data / "progress.db-wal"), before);
    auto store = PrefsStore::open(data.string());
    EXPECT_EQ(store->getInt("STORECOINS"), 1234) << "with the index back every value is there";
}

}  // namespace
