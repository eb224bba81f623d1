// The Display facade: headless defaults without a service, the service's settings through it,
// and links only logged by the headless backend.
#include "platform/display/Display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/display/DisplayService.h"

using namespace sc;

namespace {

// Turns each backend call into a line of text, so a test can compare the calls and their order in
// one go.
class RecordingBackend final : public DisplayBackend {
  public:
    // Points to the test's own list, because the backend itself is handed over to the service.
    std::vector<std::string>* calls;
    explicit RecordingBackend(std::vector<std::string>* c) : calls(c) {}
    void setNeverSleep(bool on) override { calls->push_back(on ? "awake" : "may sleep"); }
    void setVSyncCount(int count) override { calls->push_back("vsync " + std::to_string(count)); }
    void openUrl(const std::string& url) override { calls->push_back("open " + url); }
};

// Returns the lines of every level logged while `f` runs, not only the info ones. The capture is
// removed before returning, since it writes into a local list.
std::vector<std::string> captureInfo(const std::function<void()>& f) {
    std::vector<std::string> lines;
    log::setCapture([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    f();
    log::setCapture(nullptr);
    return lines;
}

TEST(DisplayTest, WithoutAServiceReadsGiveTheHeadlessDefaults) {
    Runtime runtime;
    EXPECT_EQ(Display::screenWidth(), 1280);
    EXPECT_EQ(Display::screenHeight(), 720);
    EXPECT_EQ(Display::targetFrameRate(), 35);
    // With no service to keep it, the new rate is dropped and the read below still gives the
    // default.
    Display::setTargetFrameRate(60);
    EXPECT_EQ(Display::targetFrameRate(), 35);
    EXPECT_FALSE(Display::neverSleep());
    EXPECT_EQ(captureInfo([] { Display::openUrl("https://example.org/a"); }),
              std::vector<std::string>{"open url: https://example.org/a"});
}

TEST(DisplayTest, TheFacadeReachesTheServiceAndItsBackend) {
    Runtime runtime;
    std::vector<std::string> calls;
    DisplayService& service =
        runtime.addSubsystem<DisplayService>(std::make_unique<RecordingBackend>(&calls));
    // The size and the frame rate stay in the service and make no backend call, which is why the
    // list at the end has three entries and not five.
    service.setScreenSize(1920, 1200);
    EXPECT_EQ(Display::screenWidth(), 1920);
    EXPECT_EQ(Display::screenHeight(), 1200);
    Display::setTargetFrameRate(60);
    EXPECT_EQ(service.targetFrameRate(), 60);
    Display::setNeverSleep(true);
    EXPECT_TRUE(Display::neverSleep());
    Display::setVSyncCount(1);
    EXPECT_EQ(Display::vSyncCount(), 1);
    Display::openUrl("https://example.org/store");
    EXPECT_EQ(calls, (std::vector<std::string>{"awake", "vsync 1", "open https://example.org/store"}));
}

TEST(DisplayTest, HeadlessServiceLogsLinksAndRefusesMalformedOnes) {
    Runtime runtime;
    runtime.addSubsystem<DisplayService>();
    std::vector<std::string> lines = captureInfo([] {
        Display::openUrl("https://example.org/x");
        // An empty string and one that looks like a command-line option are both refused, each
        // with its own log line, so three calls give three lines.
        Display::openUrl("");
        Display::openUrl("--help");
    });
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "open url: https://example.org/x");
    EXPECT_NE(lines[1].find("not a link"), std::string::npos);
    EXPECT_NE(lines[2].find("not a link"), std::string::npos);
}

}  // namespace
