#pragma once
// A fixture for tests that play the whole program in their own process: the game session of
// the program, headless, on the shipped content and a progress folder of the test's own, with
// helpers that press the real buttons as the input timeline would.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SessionChecks.h"
#include "app/GameSession.h"
#include "app/HeadlessLoop.h"
#include "app/PlatformModules.h"
#include "platform/ads/AdService.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/notify/NotificationService.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"

namespace sc::test {

class MenuSessionFixture : public SessionChecks<MenuSessionFixture> {
    friend SessionChecks<MenuSessionFixture>;

  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("sc_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
               std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        sc::app::registerPlatformTypes();
        sc::log::setCapture([this](sc::LogLevel level, std::string_view line) {
            // A click the UI module could not deliver; the ad glue logs its notes as errors too.
            if (level == sc::LogLevel::Error && line.starts_with("ui command")) uiErrors.emplace_back(line);
        });
    }
    void TearDown() override {
        session.reset();
        sc::log::setCapture(nullptr);
        resetProcess();
        std::filesystem::remove_all(dir);
    }

    // What a new start of the program finds: no class state, no services, the store on disk.
    static void resetProcess() {
        sc::Registry::resetClassState();
        sc::AdService::reset();
        sc::NotificationService::reset();
        sc::Prefs::reset();
    }

    void launch(bool autoplay = false) {
        session.reset();
        resetProcess();
        sc::app::LaunchOptions options;
        options.headless = true;
        options.autoplay = autoplay;
        options.contentDir = contentDir;
        options.dataDir = dir.string();
        session = std::make_unique<sc::app::GameSession>(options, sc::app::addHeadlessModules);
    }

    sc::Runtime& runtime() { return session->runtime(); }

    void frame() {
        session->beforeFrame();
        runtime().frame(sc::app::HeadlessLoop::FrameSeconds);
    }

    bool pressable(const std::string& path) {
        const sc::SceneObject* o = runtime().Find(path);
        if (!o || !o->activeInHierarchy()) return false;
        const sc::Button* b = o->GetComponent<sc::Button>();
        return b && b->interactable;
    }

    // Waits until the button can be pressed, then clicks it through the UI module as the input
    // timeline would, and runs the frame that takes the click.
    void click(const std::string& path, int budget = 350) {
        ASSERT_TRUE(waitFor([&] { return pressable(path); }, budget)) << path << " never became pressable";
        session->input().pushUi({sc::UiCommand::Kind::Click, path});
        frame();
    }

    std::filesystem::path dir;
    std::string contentDir = SC_CONTENT_DIR;
    std::unique_ptr<sc::app::GameSession> session;
    std::vector<std::string> uiErrors;
};

}  // namespace sc::test
