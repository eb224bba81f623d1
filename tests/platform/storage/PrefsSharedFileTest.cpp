// Several processes opening and counting on one progress file at once, as copies of the game on
// one data folder do: each must open the file writable (never read-only, never moved aside) and
// every count must reach it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/storage/PrefsStore.h"

using namespace sc;
using sc::test::TempDir;

namespace {

constexpr int kProcesses = 6;
constexpr int kFolders = 5;

// Runs in a forked child once the start pipe closes: 0 when the store opened writable and counted.
int openAndCount(const std::string& dataDir, int startPipe) {
    char byte = 0;
    while (::read(startPipe, &byte, 1) > 0) {
    }
    auto store = PrefsStore::open(dataDir);
    if (store->readOnly() || store->status().find("moved") != std::string::npos) {
        std::fprintf(stderr, "%s\n", store->status().c_str());
        return 1;
    }
    store->updateInt("sessioncount", 0, [](int stored) { return stored + 1; });
    return 0;
}

TEST(PrefsSharedFileTest, ProcessesCreatingOneFreshFileTogetherAllOpenItWritableAndEveryCountLands) {
    TempDir dir;
    for (int folder = 0; folder < kFolders; ++folder) {
        const std::string dataDir = (dir / ("data" + std::to_string(folder))).string();
        int start[2];
        ASSERT_EQ(::pipe(start), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < kProcesses; ++i) {
            const pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                ::close(start[1]);
                ::_exit(openAndCount(dataDir, start[0]));
            }
            children.push_back(pid);
        }
        ::close(start[0]);
        // Closing the write end lets every child go at once.
        ::close(start[1]);
        int opened = 0;
        for (const pid_t pid : children) {
            int status = 0;
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) ++opened;
        }
        EXPECT_EQ(opened, kProcesses) << "folder " << folder;
        EXPECT_EQ(PrefsStore::open(dataDir, OpenMode::ReadOnly)->getInt("sessioncount"), kProcesses)
            << "folder " << folder;
    }
}

}  // namespace
