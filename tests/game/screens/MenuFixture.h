#pragma once
// A headless run of the menu side: a temp content folder with a boot scene (splash, ad manager
// and glue, welcome popups, popup stack, reminders, frame-rate display), a loader scene, a menu
// scene (main menu page, level selection with ten level buttons, garage with five display
// trucks, weapon panel, settings page, back key, menu camera with its anchors and particles)
// and two empty theme scenes. The local ad provider fills at once; a rewarded video closes
// itself after 1 s, an interstitial after 0.2 s.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "tests/platform/core/ContentFixture.h"

namespace game::test {

constexpr float kFrame = 1.0f / 35.0f;  // s, the headless frame

class MenuFixture : public ::testing::Test {
  public:
    static constexpr const char* kLevels = "Canvas/LevelSelection/View/Levels";

  protected:
    void SetUp() override;
    void TearDown() override;

    // A new app start on the same store: the boot scene is loaded and its first frame has run.
    void boot();
    // Boots, then loads the menu scene at once and runs its first frame.
    void startMenu();

    void frames(int count) {
        for (int i = 0; i < count; ++i)
            runtime->frame(kFrame);
    }
    void runFor(float seconds) { frames(static_cast<int>(std::lround(seconds / kFrame))); }
    void watchVideo() { runFor(1.3f); }

    sc::SceneObject& object(const std::string& path) const;
    bool active(const std::string& path) const;
    sc::Vec3 scale(const std::string& path) const;
    std::string text(const std::string& path) const;
    // Runs the onClick calls of the button at `path`, as a press would.
    void click(const std::string& path) const;
    bool logged(const std::string& line) const;
    int loggedCount(const std::string& line) const;
    std::string scene() const { return runtime->activeSceneName(); }

    static std::string levelButton(int level) {
        return std::string(kLevels) + "/Level" + std::to_string(level);
    }

    sc::test::ContentFixture files{projectJson()};
    std::unique_ptr<sc::Runtime> runtime;
    std::vector<std::string> logLines;
    std::int64_t wallClock = 1'800'000'000;  // s since the epoch, for reminders and launches

    static std::string projectJson();
};

}  // namespace game::test
