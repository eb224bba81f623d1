/*
 * Checks which links count as well formed and what opening one does in two modes: LogOnly writes
 * an info line, System passes the link to the xdg-open found on PATH. Two helpers make this
 * visible: one collects log lines, the other plants a shell script named xdg-open that writes its
 * first argument to a file. Both change process-wide state when built and undo it when destroyed,
 * so a test creates them before it calls openUrl.
 */
#include "platform/display/Links.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"

using namespace sc;

namespace {

// The capture holds a pointer to this object, so the destructor has to clear it before the vectors
// go away. Lines of any level other than Error land in info.
class LogLines {
  public:
    std::vector<std::string> info, errors;
    LogLines() {
        log::setCapture([this](LogLevel level, std::string_view line) {
            (level == LogLevel::Error ? errors : info).emplace_back(line);
        });
    }
    ~LogLines() { log::setCapture(nullptr); }
};

// Puts a fake xdg-open first on PATH that writes the link it gets into a file.
class FakeOpener {
  public:
    std::filesystem::path dir, captured;
    std::string oldPath;
    FakeOpener() {
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        dir = std::filesystem::path(SC_BINARY_DIR) / ("links-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        captured = dir / "opened.txt";
        const auto script = dir / "xdg-open";
        // The script writes to a .part file and renames it, because waitForLink only looks for the
        // final name and could otherwise read a half-written link. The stream is a temporary, so
        // the script is closed before anything runs it.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s' \"$1\" > \"" << captured.string() << ".part\"\nmv \""
                              << captured.string() << ".part\" \"" << captured.string() << "\"\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        // The old PATH stays behind the new entry because the script itself needs it to find mv.
        setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
    }
    ~FakeOpener() {
        setenv("PATH", oldPath.c_str(), 1);
        std::filesystem::remove_all(dir);
    }
    // The opener runs detached; give it a generous while to write.
    std::string waitForLink() const {
        // At most 200 waits of 50 ms, so 10 seconds. After that the stream fails to open and the
        // result is empty, which fails the caller's comparison instead of hanging the test.
        for (int i = 0; i < 200 && !std::filesystem::exists(captured); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ifstream in(captured);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

}  // namespace

TEST(LinksTest, OnlyWellFormedLinksPass) {
    const struct {
        const char* url;
        bool ok;
    } cases[] = {
        {"https://example.org/game?id=1", true},
        {"market://details?id=org.example.game", true},
        {"mailto:team@example.org", true},
        {"", false},
        {"no-scheme", false},
        {"-https://x", false},
        {"https://exa mple.org", false},
        {"https:", false},
        {"ht!tp://x", false},
        {"https://x\n", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Links::wellFormed(c.url), c.ok) << c.url;
}

TEST(LinksTest, HeadlessOnlyLogsTheLink) {
    FakeOpener opener;
    LogLines lines;
    EXPECT_TRUE(Links(Links::Mode::LogOnly).openUrl("https://example.org/a"));
    ASSERT_EQ(lines.info.size(), 1u);
    EXPECT_NE(lines.info[0].find("https://example.org/a"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(opener.captured));
}

TEST(LinksTest, SystemModeHandsTheLinkToTheDesktopOpener) {
    FakeOpener opener;
    LogLines lines;
    // A shell would act on the &, the ; and the single quote, so this link arrives whole only if
    // it is passed directly as an argument.
    const std::string url = "https://example.org/store?id=steel&ref=a;b'c";
    EXPECT_TRUE(Links(Links::Mode::System).openUrl(url));
    EXPECT_EQ(opener.waitForLink(), url);  // one argument, untouched: no shell in between
}

TEST(LinksTest, MalformedLinksAreRefusedWithAnError) {
    FakeOpener opener;
    LogLines lines;
    EXPECT_FALSE(Links(Links::Mode::System).openUrl("--help"));
    ASSERT_EQ(lines.errors.size(), 1u);
    EXPECT_NE(lines.errors[0].find("--help"), std::string::npos);
}
