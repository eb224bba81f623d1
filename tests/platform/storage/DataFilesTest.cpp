// Whole files in the data folder: written by a rename of a flushed temporary file, read back
// only when they are regular files, and kept in memory without a folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "LogCapture.h"
#include "TempDir.h"
#include "platform/storage/DataFiles.h"

namespace {

namespace fs = std::filesystem;

class DataFilesTest : public ::testing::Test {
  protected:
    // DataFiles holds its folder in static state, so without this reset a test would pass its
    // folder on to the next one.
    void TearDown() override { sc::DataFiles::reset(); }
    sc::test::TempDir dir;
};

TEST_F(DataFilesTest, AFileIsReplacedWholeAndNoTemporaryIsLeft) {
    sc::DataFiles::use(dir.str());
    // The explicit length keeps all four bytes: a, NUL, b and 0xff. Built from the pointer alone,
    // the string would stop after the first.
    const std::string binary("a\0b\xff", 4);
    ASSERT_TRUE(sc::DataFiles::write("ghosts/one.ghost", binary));
    EXPECT_EQ(sc::DataFiles::read("ghosts/one.ghost"), binary);
    ASSERT_TRUE(sc::DataFiles::write("ghosts/one.ghost", "second"));
    EXPECT_EQ(sc::DataFiles::read("ghosts/one.ghost"), "second");
    EXPECT_EQ(sc::test::readBytes(dir / "ghosts/one.ghost"), "second");
    // Two writes to the same name must leave one entry; a forgotten temporary file would make it
    // two.
    std::size_t entries = 0;
    for (const auto& e : fs::directory_iterator(dir / "ghosts")) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1u);
    EXPECT_FALSE(sc::DataFiles::read("ghosts/absent.ghost"));
}

TEST_F(DataFilesTest, AFailedWriteLeavesTheOldFile) {
    sc::DataFiles::use(dir.str());
    ASSERT_TRUE(sc::DataFiles::write("kept", "old"));
    // The temporary name is taken by a folder: nothing can be written there.
    fs::create_directories(dir / ("kept.tmp-" + std::to_string(::getpid())) / "inside");
    sc::test::LogCapture log;
    EXPECT_FALSE(sc::DataFiles::write("kept", "new"));
    EXPECT_EQ(sc::DataFiles::read("kept"), "old");
    EXPECT_EQ(log.count(sc::LogLevel::Error, "not written"), 1) << log.all();
}

TEST_F(DataFilesTest, NamesOutsideTheFolderAndOddFilesAreRefused) {
    // The folder sits one level below the temporary directory, so an escaping write stays visible:
    // data/../escape and data/a/../../escape both resolve to dir/escape, which is checked after
    // the loop.
    sc::DataFiles::use((dir / "data").string());
    sc::test::LogCapture log;
    for (const char* name : {"../escape", "/tmp/escape", "a/../../escape", ""}) {
        EXPECT_FALSE(sc::DataFiles::write(name, "x")) << name;
        EXPECT_FALSE(sc::DataFiles::read(name)) << name;
    }
    EXPECT_FALSE(fs::exists(dir / "escape"));
    fs::create_directories(dir / "data");
    // The names below are valid, so these refusals come from the file type rather than the path.
    ASSERT_EQ(::mkfifo((dir / "data/fifo").c_str(), 0600), 0);
    EXPECT_FALSE(sc::DataFiles::read("fifo"));  // would block for ever if opened
    fs::create_directories(dir / "data/folder");
    EXPECT_FALSE(sc::DataFiles::read("folder"));
}

TEST_F(DataFilesTest, WithoutAFolderFilesLiveInMemoryUntilTheNextUse) {
    sc::DataFiles::use({});
    ASSERT_TRUE(sc::DataFiles::write("ghosts/m.ghost", "in memory"));
    EXPECT_EQ(sc::DataFiles::read("ghosts/m.ghost"), "in memory");
    EXPECT_TRUE(dir.entries().empty());
    // Selecting memory again starts empty, even though the mode has not changed.
    sc::DataFiles::use({});
    EXPECT_FALSE(sc::DataFiles::read("ghosts/m.ghost"));
}

}  // namespace
