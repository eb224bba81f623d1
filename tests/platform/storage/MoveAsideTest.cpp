/*
 * Checks that a database file is renamed to a stamped name together with its -wal and -shm
 * companions, without losing bytes or replacing earlier copies. The tests pass a fixed stamp to
 * get predictable names, then compare the directory and the contents with what was written; the
 * real stamp is checked separately for its shape.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/storage/MoveAside.h"

using namespace sc;
using sc::test::readBytes;
using sc::test::TempDir;
using sc::test::writeBytes;

namespace {

struct MoveAsideTest : ::testing::Test {
    TempDir dir;
    std::filesystem::path file() const { return dir / "progress.db"; }
};

TEST_F(MoveAsideTest, MovesTheFileAndItsCompanionsKeepingEveryByte) {
    writeBytes(file(), "main bytes");
    writeBytes(dir / "progress.db-wal", "wal bytes");
    writeBytes(dir / "progress.db-shm", "shm bytes");
    std::string error;
    // The stamp goes between .corrupt- and the companion suffix, so SQLite's naming still links
    // the moved files: the log of X is X-wal.
    std::filesystem::path aside = moveAside(file(), "20260101-120000", error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(aside, dir / "progress.db.corrupt-20260101-120000");
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"progress.db.corrupt-20260101-120000",
                                                       "progress.db.corrupt-20260101-120000-shm",
                                                       "progress.db.corrupt-20260101-120000-wal"}));
    EXPECT_EQ(readBytes(aside), "main bytes");
    EXPECT_EQ(readBytes(dir / "progress.db.corrupt-20260101-120000-wal"), "wal bytes");
    EXPECT_EQ(readBytes(dir / "progress.db.corrupt-20260101-120000-shm"), "shm bytes");
}

TEST_F(MoveAsideTest, TakenNamesGetACounterAndAreNeverReplaced) {
    struct Case {
        std::vector<std::string> taken;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {{"progress.db.corrupt-S"}, "progress.db.corrupt-S-1"},
        {{"progress.db.corrupt-S", "progress.db.corrupt-S-1"}, "progress.db.corrupt-S-2"},
        // A leftover companion blocks its name too, so the moved set stays together.
        {{"progress.db.corrupt-S-wal"}, "progress.db.corrupt-S-1"},
    };
    for (const Case& c : cases) {
        // A fresh directory for each case, so names taken in one case cannot push up the counter
        // in the next.
        TempDir scratch;
        for (const std::string& name : c.taken)
            writeBytes(scratch / name, "older " + name);
        // The content differs from that of the taken files, so a replaced older copy shows up in
        // the comparisons below.
        writeBytes(scratch / "progress.db", "newest");
        std::string error;
        std::filesystem::path aside = moveAside(scratch / "progress.db", "S", error);
        EXPECT_EQ(aside, scratch / c.expected) << error;
        EXPECT_EQ(readBytes(scratch / c.expected), "newest");
        for (const std::string& name : c.taken)
            EXPECT_EQ(readBytes(scratch / name), "older " + name);
        EXPECT_FALSE(std::filesystem::exists(scratch / "progress.db"));
    }
}

TEST_F(MoveAsideTest, AMissingFileReportsAnError) {
    std::string error;
    // Failure is an empty path plus a message, which has to name the file concerned.
    EXPECT_EQ(moveAside(file(), "S", error), std::filesystem::path());
    EXPECT_NE(error.find("progress.db"), std::string::npos) << error;
}

TEST(AsideStamp, IsDateDashTime) {
    const std::string stamp = asideStamp();
    // Eight date digits, a dash at index 8 and six time digits make 15, as in 20260101-120000. The
    // loop checks only the characters, not whether they form a real date.
    ASSERT_EQ(stamp.size(), 15u) << stamp;
    for (std::size_t i = 0; i < stamp.size(); ++i) {
        if (i == 8) {
            EXPECT_EQ(stamp[i], '-');
        } else {
            EXPECT_TRUE(stamp[i] >= '0' && stamp[i] <= '9') << stamp;
        }
    }
}

}  // namespace
