// Content files that are not plain files of a sane size: a FIFO (which blocked the start for
// ever), a link to /dev/zero (which read until memory ran out), a folder, a file beyond 64 MB.
// Each is one ContentError naming the file and what it is; nothing waits.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ContentFixture.h"
#include "platform/core/ContentFile.h"
#include "platform/core/Runtime.h"

using namespace sc;
using sc::test::ContentFixture;

namespace {

namespace fs = std::filesystem;

// A read that blocks fails the test by SIGALRM instead of hanging the suite.
struct ContentFileTest : ::testing::Test {
    void SetUp() override { ::alarm(20); }
    void TearDown() override { ::alarm(0); }
    ContentFixture files;
};

std::string errorReading(const fs::path& path) {
    try {
        readContentFile(path.string(), "label.json");
    } catch (const ContentError& e) {
        return e.what();
    }
    return "";
}

TEST_F(ContentFileTest, OnlyRegularFilesUpToTheLimitAreRead) {
    const fs::path dir = files.dir();
    ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", dir / "zero.json");
    fs::create_directories(dir / "folder.json");
    // Sparse: a file one byte past the limit without writing 64 MB.
    std::ofstream(dir / "huge.json") << "{}";
    fs::resize_file(dir / "huge.json", kMaxContentFileBytes + 1);
    std::ofstream(dir / "limit.json") << "{}";
    fs::resize_file(dir / "limit.json", kMaxContentFileBytes);
    std::ofstream(dir / "plain.json") << R"({"a": 1})";
    fs::create_symlink(dir / "plain.json", dir / "link.json");

    EXPECT_EQ(errorReading(dir / "fifo.json"), "label.json: is a FIFO, not a regular file");
    EXPECT_EQ(errorReading(dir / "zero.json"), "label.json: is a character device, not a regular file");
    EXPECT_EQ(errorReading(dir / "folder.json"), "label.json: is a folder, not a regular file");
    EXPECT_EQ(errorReading(dir / "huge.json"),
              "label.json: larger than 64 MB, the most a content file may be");
    EXPECT_EQ(errorReading(dir / "missing.json"), "label.json: cannot be read (No such file or directory)");
    EXPECT_EQ(readContentFile((dir / "limit.json").string(), "limit.json").size(), kMaxContentFileBytes);
    EXPECT_EQ(readContentFile((dir / "link.json").string(), "link.json"), R"({"a": 1})");
}

TEST_F(ContentFileTest, AProjectFileThatIsAFifoOrDevicePreventsTheStartWithOneMessage) {
    const fs::path project = fs::path(files.dir()) / "project.json";
    for (const char* kind : {"fifo", "zero"}) {
        fs::remove(project);
        if (std::string(kind) == "fifo") {
            ASSERT_EQ(::mkfifo(project.c_str(), 0644), 0);
        } else {
            fs::create_symlink("/dev/zero", project);
        }
        try {
            Runtime runtime({files.dir()});
            ADD_FAILURE() << kind << ": started";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("project.json: is a"), std::string::npos) << e.what();
        }
    }
}

TEST_F(ContentFileTest, ASceneOrTemplateBeyondTheLimitIsAContentError) {
    files.scene("Big", "{}");
    fs::resize_file(fs::path(files.dir()) / "scenes" / "Big.json", kMaxContentFileBytes + 1);
    files.templ("big", "{}");
    fs::resize_file(fs::path(files.dir()) / "templates" / "big.json", kMaxContentFileBytes + 1);
    files.scene("PlacesBig", R"({"objects": [{"template": "big"}]})");
    Runtime runtime({files.dir()});
    for (const auto& [scene, message] : {std::pair{"Big", "scenes/Big.json: larger than 64 MB"},
                                         std::pair{"PlacesBig", "templates/big.json: larger than 64 MB"}}) {
        try {
            runtime.loadSceneNow(scene);
            ADD_FAILURE() << scene << ": loaded";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
