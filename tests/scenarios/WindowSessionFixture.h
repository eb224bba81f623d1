#pragma once
// A fixture for tests that play the game as a person does: the program's own window front end
// and session in the test's process (SDL's offscreen driver, a 640 × 360 window, frames stepped
// at 1/35 s without waiting), on the shipped content and a progress folder of the test's own.
// Its helpers act through the window's event queue only: a button is pressed by a mouse press
// and release at the pixel where the UI draws it, keys are SDL key events, and the gamepad is a
// virtual controller that SDL maps and reports as a game controller. So an overlay on top, a
// wrong anchor or a dead button fails the test as it would fail the player.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "SessionChecks.h"
#include "app/EventPoster.h"
#include "app/GameSession.h"
#include "app/HeadlessLoop.h"
#include "app/LaunchError.h"
#include "app/PlatformModules.h"
#include "app/VirtualPad.h"
#include "app/WindowLoop.h"
#include "game/gameplay/TruckController.h"
#include "platform/ads/AdService.h"
#include "platform/core/Reflection.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/input/CanvasMapping.h"
#include "platform/notify/NotificationService.h"
#include "platform/render/Window.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSystem.h"

namespace sc::test {

class WindowSessionFixture : public SessionChecks<WindowSessionFixture> {
    friend SessionChecks<WindowSessionFixture>;

  public:
    static constexpr int kFramesPerSecond = 35;

  protected:
    static constexpr int kWidth = 640;  // pixels
    static constexpr int kHeight = 360;

    void SetUp() override {
        // Offscreen: no window on anybody's display, no window manager, the same run everywhere.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        dir = std::filesystem::temp_directory_path() /
              ("sc_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
               std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        sc::app::registerPlatformTypes();
    }
    void TearDown() override {
        close();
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

    // Starts the program as main.cpp does, with a window, on the test's progress folder;
    // `adjust` may change the options (--ads, ...). False when no GL window can be made here
    // (the test then skips); any other launch failure fails the test.
    [[nodiscard]] bool launch(const std::function<void(sc::app::LaunchOptions&)>& adjust = {}) {
        close();
        resetProcess();
        sc::app::LaunchOptions options;
        options.size = sc::app::WindowSize{kWidth, kHeight};
        options.contentDir = SC_CONTENT_DIR;
        options.dataDir = dir.string();
        if (adjust) adjust(options);
        try {
            window = std::make_unique<sc::app::WindowLoop>(options);
        } catch (const sc::app::LaunchError& e) {
            noWindow = e.what();
            return false;
        }
        session = std::make_unique<sc::app::GameSession>(
            options, [this](sc::Runtime& runtime) { window->addModules(runtime); });
        poster = std::make_unique<sc::app::EventPoster>(window->window());
        return true;
    }

    // What main.cpp does at the end of a run: the session, then the window.
    void close() {
        pad.reset();
        poster.reset();
        session.reset();
        window.reset();
    }

    sc::Runtime& runtime() { return session->runtime(); }

    void frame() { window->step(*session, sc::app::HeadlessLoop::FrameSeconds); }
    void frames(int count) {
        for (int i = 0; i < count; ++i)
            frame();
    }

    // Where a press on the button at `path` lands now, from the layout the UI drew last frame.
    struct PressPoint {
        bool ready = false;
        sc::Vec2 canvas{0.0f};  // canvas units
        std::string why;        // what keeps it from being pressed
    };
    PressPoint pressPoint(const std::string& path) {
        PressPoint p;
        sc::SceneObject* object = runtime().Find(path);
        const sc::Button* button = object ? object->GetComponent<sc::Button>() : nullptr;
        if (!button) {
            p.why = object ? "has no Button" : "does not exist";
            return p;
        }
        if (!object->activeInHierarchy()) {
            p.why = "is not shown";
            return p;
        }
        if (!button->interactable) {
            p.why = "is not interactable";
            return p;
        }
        const sc::UiSystem* ui = runtime().subsystem<sc::UiSystem>();
        const sc::UiEntry* drawn = nullptr;
        for (const sc::UiEntry& e : ui->currentLayout().entries()) {
            if (&e.graphic->gameObject() == object) drawn = &e;
        }
        if (!drawn) {
            p.why = "is not drawn";
            return p;
        }
        // The middle of what shows of it: inside the window and its scroll strip's window.
        const sc::Vec2 screen = session->input().canvasMapping().canvasSize();
        const sc::UiRect r = drawn->placement.rect();
        float left = std::max(r.x, 0.0f), bottom = std::max(r.y, 0.0f);
        float right = std::min(r.x + r.width, screen.x), upper = std::min(r.y + r.height, screen.y);
        if (drawn->clip) {
            const sc::UiRect c = drawn->clip->rect();
            left = std::max(left, c.x);
            bottom = std::max(bottom, c.y);
            right = std::min(right, c.x + c.width);
            upper = std::min(upper, c.y + c.height);
        }
        if (left >= right || bottom >= upper) {
            p.why = "is drawn outside the window or its strip";
            return p;
        }
        p.canvas = sc::Vec2((left + right) * 0.5f, (bottom + upper) * 0.5f);
        // The press goes to the topmost element there, or the button above it.
        const sc::UiEntry* top = ui->currentLayout().hit(p.canvas);
        const sc::SceneObject* target = top ? &top->graphic->gameObject() : nullptr;
        while (target && target != object && !target->GetComponent<sc::Button>())
            target = target->parent();
        if (target != object) {
            std::ostringstream why;
            why << "is covered at canvas (" << p.canvas.x << ", " << p.canvas.y << ") by "
                << (top ? top->graphic->gameObject().path() : std::string("nothing"));
            p.why = why.str();
            return p;
        }
        p.ready = true;
        return p;
    }

    // As a person with a mouse: waits until the button is shown, interactable and on top where
    // it is drawn, moves the mouse there, presses and lets go, one frame each.
    void clickDrawn(const std::string& path, int budget = 350) {
        PressPoint p;
        const bool ready = waitFor(
            [&] {
                p = pressPoint(path);
                return p.ready;
            },
            budget);
        ASSERT_TRUE(ready) << path << " " << p.why << " (waited " << budget << " frames)";
        const sc::Vec2 pixels = session->input().canvasMapping().toPixels(p.canvas);
        // Held by reference: a press may move the button elsewhere in the hierarchy.
        const sc::Ref<sc::SceneObject> object = runtime().Find(path);
        ASSERT_TRUE(poster->mouseMove(pixels));
        frame();
        ASSERT_TRUE(poster->mouseButton(pixels, 0, true));
        frame();
        const sc::Button* button = object ? object->GetComponent<sc::Button>() : nullptr;
        ASSERT_TRUE(button && button->isPressed()) << path << " did not take the mouse press";
        ASSERT_TRUE(poster->mouseButton(pixels, 0, false));
        frame();
    }

    // The close button of the window build's modal ad screen.
    static constexpr const char* kAdClose = "AdScreen/Panel/Close";

    // As waitFor, closing every ad that comes up meanwhile by its close button.
    bool waitForPastAds(const std::function<bool()>& done, int budget) {
        for (int i = 0; i < budget; ++i) {
            if (done()) return true;
            if (runtime().quitRequested()) return false;
            if (pressPoint(kAdClose).ready) {
                clickDrawn(kAdClose, 1);
                if (::testing::Test::HasFatalFailure()) return false;
            } else {
                frame();
            }
        }
        return done();
    }

    // As clickDrawn, but an ad that comes up in the way is closed first, as a player would:
    // its close button clicked once it can be.
    void clickDrawnPastAds(const std::string& path, int budget = 350) {
        for (int i = 0; i < budget && !pressPoint(path).ready; ++i) {
            if (pressPoint(kAdClose).ready)
                ASSERT_NO_FATAL_FAILURE(clickDrawn(kAdClose, 1));
            else
                frame();
        }
        ASSERT_NO_FATAL_FAILURE(clickDrawn(path, 1));
    }

    // Keys by the window's names for them ("return", "up", "space", "escape", "tab").
    void holdKey(const std::string& name) { ASSERT_TRUE(poster->key(name, true)) << "no key " << name; }
    void releaseKey(const std::string& name) { ASSERT_TRUE(poster->key(name, false)) << "no key " << name; }
    // A tap: down for one frame, then up.
    void key(const std::string& name) {
        ASSERT_NO_FATAL_FAILURE(holdKey(name));
        frame();
        ASSERT_NO_FATAL_FAILURE(releaseKey(name));
        frame();
    }

    // What a driver does with a truck tipped past 30 degrees: tilt back (the Left key) while its
    // nose points down, forward (Right) while it points up, nothing while it sits level. Called
    // once a frame while driving, it holds the one key that is needed and lets go of the other.
    void keepTruckLevel() {
        const game::TruckController* truck = game::TruckController::Instance();
        float z = truck ? truck->transform().eulerAngles().z : 0.0f;  // degrees, counter-clockwise
        z = std::remainder(z, 360.0f);
        const std::string want = z < -30.0f ? "left" : z > 30.0f ? "right" : "";
        if (want == tiltHeld_) return;
        if (!tiltHeld_.empty()) {
            ASSERT_NO_FATAL_FAILURE(releaseKey(tiltHeld_));
        }
        if (!want.empty()) {
            ASSERT_NO_FATAL_FAILURE(holdKey(want));
        }
        tiltHeld_ = want;
    }

    // Plugs in the gamepad; the window sees it added as a game controller.
    void attachPad() {
        std::string whyNot;
        pad = sc::app::VirtualPad::attach(whyNot);
        ASSERT_TRUE(pad) << whyNot;
        frame();
    }
    // Buttons by their controller names ("a", "b", "start", "dpdown", "leftshoulder").
    void holdPad(const std::string& button) { ASSERT_TRUE(pad->setButton(button, true)) << button; }
    void releasePad(const std::string& button) { ASSERT_TRUE(pad->setButton(button, false)) << button; }
    void padButton(const std::string& button) {
        ASSERT_NO_FATAL_FAILURE(holdPad(button));
        frame();
        ASSERT_NO_FATAL_FAILURE(releasePad(button));
        frame();
    }
    // Axes by their controller names ("leftx", "lefty"), -1..1.
    void padAxis(const std::string& axis, float value) { ASSERT_TRUE(pad->setAxis(axis, value)) << axis; }

    std::string tiltHeld_;
    std::filesystem::path dir;
    std::unique_ptr<sc::app::WindowLoop> window;
    std::unique_ptr<sc::app::GameSession> session;
    std::unique_ptr<sc::app::EventPoster> poster;
    std::unique_ptr<sc::app::VirtualPad> pad;
    std::string noWindow;  // why launch could not open the window
};

}  // namespace sc::test
