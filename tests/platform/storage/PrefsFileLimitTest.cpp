#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <string>

#include "InChild.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "platform/storage/PrefsStore.h"

using namespace sc;
using sc::test::TempDir;

namespace {

// Far below what the big value needs, so every write after lowering the limit fails.
constexpr rlim_t kFileLimit = 64 * 1024;
const std::string kBig(1 << 20, 'b');

void check(std::string& failures, bool holds, const std::string& what) {
    if (!holds) failures += what + "\n";
}

// In a child: lowers the file size limit, writes, and checks that the store neither throws nor
// forgets; with liftLimit it then raises the limit again and writes once more.
std::string writeUnderLimit(const std::string& dir, bool liftLimit) {
    std::string failures;
    // Without this the kernel kills the process at the limit instead of failing the write.
    signal(SIGXFSZ, SIG_IGN);
    test::LogCapture log;
    auto store = PrefsStore::open(dir);
    check(failures, !store->readOnly(), "opened read-only: " + store->status());
    rlimit original{};
    getrlimit(RLIMIT_FSIZE, &original);
    rlimit low = original;
    low.rlim_cur = kFileLimit;
    if (setrlimit(RLIMIT_FSIZE, &low) != 0)
        return std::string(test::kSkip) + "cannot lower the file size limit";

    store->setString("big", kBig);
    store->setInt("kept", 43);
    // Several keys at once, one of them behind in the file: worked out in memory, kept there.
    store->updateInts({"kept", "sum"}, [](PrefsInts& ints) { ints["sum"] = ints["kept"] + 1; });
    check(failures, store->getInt("sum") == 44, "updateInts not kept in memory");
    check(failures, store->getString("big") == kBig, "big value not kept in memory");
    check(failures, store->getInt("kept") == 43, "kept value not kept in memory");
    check(failures, log.count(LogLevel::Error) == 1, "want one error line:\n" + log.all());
    check(failures, log.count(LogLevel::Error, "Could not save progress") == 1, "log:\n" + log.all());

    if (liftLimit) {
        setrlimit(RLIMIT_FSIZE, &original);
        store->setInt("after", 7);
        check(failures, log.count(LogLevel::Error) == 1, "errors after lifting:\n" + log.all());
        check(failures, log.count(LogLevel::Info, "saved to") == 1, "no recovery line:\n" + log.all());
    }
    return failures;
}

struct PrefsFileLimitTest : ::testing::Test {
    TempDir dir;
    void SetUp() override {
        auto store = PrefsStore::open(dir.str());
        store->setInt("kept", 42);
    }
    void runChild(bool liftLimit) {
        const std::string report = test::runInChild([&] { return writeUnderLimit(dir.str(), liftLimit); });
        if (report.rfind(test::kSkip, 0) == 0) GTEST_SKIP() << report;
        ASSERT_EQ(report, "");
    }
};

TEST_F(PrefsFileLimitTest, FailedWritesLeaveTheFileAsItWas) {
    runChild(false);
    auto store = PrefsStore::open(dir.str());
    EXPECT_EQ(store->status(), "opened " + (dir / "progress.db").string());
    EXPECT_EQ(store->integrityCheck(), "ok");
    EXPECT_EQ(store->getInt("kept"), 42);
    EXPECT_FALSE(store->hasKey("big"));
    EXPECT_FALSE(store->hasKey("sum"));
}

TEST_F(PrefsFileLimitTest, ChangesKeptInMemoryAreSavedByTheNextWriteThatWorks) {
    runChild(true);
    auto store = PrefsStore::open(dir.str());
    EXPECT_EQ(store->integrityCheck(), "ok");
    EXPECT_EQ(store->getString("big"), kBig);
    EXPECT_EQ(store->getInt("kept"), 43);
    EXPECT_EQ(store->getInt("after"), 7);
    EXPECT_EQ(store->getInt("sum"), 44);
}

}  // namespace
