// A progress file, or its log, that is not a regular file: a FIFO blocked the start for ever in
// open(). Each is left exactly as it is and the game keeps progress in memory with one error.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "LogCapture.h"
#include "TempDir.h"
#include "platform/storage/PrefsStore.h"

using namespace sc;
using sc::test::TempDir;

namespace {

namespace fs = std::filesystem;

TEST(PrefsSpecialFileTest, AFifoFolderOrDeviceInPlaceOfTheFileIsLeftAloneAndProgressStaysInMemory) {
    // An open that blocks fails the test by SIGALRM instead of hanging the suite.
    ::alarm(20);
    const struct {
        const char* part;  // "" for progress.db itself
        const char* kind;
    } cases[] = {
        {"", "fifo"}, {"", "folder"}, {"", "device"}, {"-wal", "fifo"}, {"-shm", "fifo"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const fs::path special = dir.path() / (std::string("progress.db") + c.part);
        const std::string kind = c.kind;
        if (kind == "fifo") {
            ASSERT_EQ(::mkfifo(special.c_str(), 0644), 0);
        } else if (kind == "folder") {
            fs::create_directories(special);
        } else {
            fs::create_symlink("/dev/zero", special);
        }
        const std::string what = kind == "fifo"     ? "a FIFO"
                                 : kind == "folder" ? "a folder"
                                                    : "a character device";
        test::LogCapture log;
        auto store = PrefsStore::open(dir.str());
        EXPECT_TRUE(store->readOnly()) << special;
        const std::string which = *c.part == '\0' ? "it" : special.string();
        EXPECT_NE(store->status().find(which + " is " + what + ", not a regular file"), std::string::npos)
            << store->status();
        EXPECT_EQ(log.count(LogLevel::Error), 1) << log.all();
        store->setInt("STORECOINS", 500);
        EXPECT_EQ(store->getInt("STORECOINS"), 500);
        // Nothing was moved, replaced or created beside it.
        EXPECT_EQ(dir.entries().size(), 1u) << special;
        EXPECT_EQ(fs::symlink_status(special).type(), kind == "fifo"     ? fs::file_type::fifo
                                                      : kind == "folder" ? fs::file_type::directory
                                                                         : fs::file_type::symlink);
    }
    ::alarm(0);
}

}  // namespace
