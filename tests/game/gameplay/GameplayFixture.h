#pragma once
// A headless level: a temp content folder with a small test truck (a body and two wheels on
// wheel joints), a wheel-less "brick" truck for exact force checks, small weapon templates, and a
// level scene whose main camera carries the level controller and its follower. The screens, the
// hint controller, the ad manager, enemies and props of other folders are played by the doubles
// below: the hit dispatch finds the enemies and props by their class names, the screens and the
// hint panel by the interfaces they implement.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/audio/AudioTypes.h"
#include "game/audio/PlaySound.h"
#include "game/audio/SoundManager.h"
#include "game/gameplay/Damageable.h"
#include "game/gameplay/GameplayTypes.h"
#include "game/gameplay/HintPanel.h"
#include "game/gameplay/LevelScreens.h"
#include "game/gameplay/ShipTarget.h"
#include "game/gameplay/TruckController.h"
#include "game/gameplay/gamePlayHandler.h"
#include "game/services/AdManager.h"
#include "platform/audio/AudioSubsystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics2d/Physics2DTypes.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics3d/Physics3DTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/storage/Prefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiTypes.h"
#include "tests/platform/core/ContentFixture.h"

namespace game::test {

// An enemy or prop: records every hit the dispatch hands it.
class HitRecorder : public Damageable {
  public:
    struct Hit {
        float strength;
        bool totalBlast;
    };
    std::vector<Hit> hits;
    void calculateDamage(float strength, bool totalBlast) override { hits.push_back({strength, totalBlast}); }
};

// One C++ class per registered name.
template <int N>
class TargetDouble : public sc::Component, public HitRecorder {};

// The spaceship: the aim asks it whether it still flies.
class ShipDouble : public sc::Component, public HitRecorder, public ShipTarget {
  public:
    bool isDestroyed = false;
    bool shipDestroyed() const override { return isDestroyed; }
};

using CratesDouble = TargetDouble<1>;
using OppTruckDouble = TargetDouble<2>;
using Enemy1Double = TargetDouble<3>;
using StaticEnemy1Double = TargetDouble<4>;
using StaticEnemy2Double = TargetDouble<5>;
using JunkCarDouble = TargetDouble<6>;
using OilTankerDouble = TargetDouble<7>;
using BarrelDouble = TargetDouble<8>;
using DoorDouble = TargetDouble<9>;
using RoboDouble = TargetDouble<10>;
using BigRoboDouble = TargetDouble<11>;

// Counts the times it is opened or called, with the game time of the last.
class CallCounter {
  public:
    int calls = 0;
    double lastCallTime = -1;  // s of game time
    void call() {
        ++calls;
        lastCallTime = sc::Time::time();
    }
};

// A result or pause screen: opened through the level screen interface.
template <LevelScreenKind Kind>
class ScreenDouble : public sc::Component, public LevelScreen, public CallCounter {
  public:
    LevelScreenKind levelScreenKind() const override { return Kind; }
    void Open() override { call(); }
};

using LevelCompleteDouble = ScreenDouble<LevelScreenKind::Complete>;
using CrashPageDouble = ScreenDouble<LevelScreenKind::Crash>;
using LevelFailDouble = ScreenDouble<LevelScreenKind::Fail>;
using PauseDouble = ScreenDouble<LevelScreenKind::Pause>;

// The hint panel: its state is read and its hint dismissed through the hint panel interface.
class HelpDouble : public sc::Component, public HintPanel {
  public:
    int helpState = 0;
    bool isHelpShown = false;
    int hidden = 0;
    int cancelled = 0;
    bool hintHoldsTheGame() const override { return isHelpShown; }
    int hintShowing() const override { return helpState; }
    void dismissHint() override { ++hidden; }
    void cancelPendingHint() override { ++cancelled; }
};

constexpr float kFrame = 1.0f / 35.0f;  // s, the headless frame

struct LevelOptions {
    std::string car = "trucks/test";  // template of all five garage entries
    std::string intervals = "[0.5, 0.3, 0.9, 0.6, 0.25, 0, 0, 0, 0, 0.45]";
    bool ground = true;  // a flat "Path" floor under the spawn point
};

class GameplayFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        sc::registerPhysics2DTypes();
        sc::registerPhysics3DTypes();
        sc::registerRenderTypes();
        sc::registerUiTypes();
        sc::registerTweenTypes();
        sc::registerAudioTypes();
        registerGameAudioTypes();
        registerGameplayTypes();
        sc::registerComponent<ShipDouble>("spaceShipController");
        sc::registerComponent<CratesDouble>("cratesController");
        sc::registerComponent<OppTruckDouble>("OppTruckController");
        sc::registerComponent<Enemy1Double>("enemy1Controller");
        sc::registerComponent<StaticEnemy1Double>("staticEnemy1Controller");
        sc::registerComponent<StaticEnemy2Double>("staticEnemy2Controller");
        sc::registerComponent<JunkCarDouble>("JunkCarController");
        sc::registerComponent<OilTankerDouble>("oilTanker");
        sc::registerComponent<BarrelDouble>("barrelController");
        sc::registerComponent<DoorDouble>("doorController");
        sc::registerComponent<RoboDouble>("roboController");
        sc::registerComponent<BigRoboDouble>("bigRoboController");
        sc::registerComponent<LevelCompleteDouble>("LevelComplete");
        sc::registerComponent<CrashPageDouble>("crashPage");
        sc::registerComponent<LevelFailDouble>("LevelFail");
        sc::registerComponent<PauseDouble>("pausePanel");
        sc::registerComponent<AdManager>("AdManager");
        sc::registerComponent<HelpDouble>("helpController");
        sc::Registry::resetClassState();
        sc::Prefs::reset();
        sc::log::setCapture([this](sc::LogLevel, std::string_view line) { logLines.emplace_back(line); });
        writeTemplates();
    }

    void TearDown() override {
        runtime.reset();
        sc::log::setCapture(nullptr);
        sc::Registry::resetClassState();
        sc::Prefs::reset();
    }

    // --- building ------------------------------------------------------------------------------

    // Starts a runtime on the content folder with the level scene loaded (the level controller
    // has created its truck; its first frame has not run yet).
    void startLevel(const LevelOptions& options = {}) {
        files.scene("Level", levelScene(options));
        startRuntime();
        runtime->loadSceneNow("Level");
        level = gamePlayHandler::Instance();
        ASSERT_NE(level, nullptr);
    }

    // A runtime with no scene, for objects built in code; on the temp folder or another one.
    void startRuntime(const std::string& contentDir = {}) {
        runtime.reset();
        runtime =
            std::make_unique<sc::Runtime>(sc::RuntimeOptions{contentDir.empty() ? files.dir() : contentDir});
        runtime->addSubsystem<sc::AudioSubsystem>();
        input = &runtime->addSubsystem<sc::InputSystem>();
    }

    TruckController* truck() const { return TruckController::Instance(); }
    sc::Rigidbody2D* body() const { return truck()->GetComponent<sc::Rigidbody2D>(); }

    sc::TemplateRef templ(const std::string& name) const { return {runtime->content().loadTemplate(name)}; }

    // A static box collider on `layer` with `tag` at (x, y), on a root object named `name`.
    sc::SceneObject* box(const std::string& name, const std::string& tag, const std::string& layer,
                         sc::Vec2 at, sc::Vec2 size = {1, 1}, bool trigger = false);
    // A collider object under a parent named `parent`, which is what the aim-target search returns.
    sc::SceneObject* targetUnderParent(const std::string& parent, const std::string& layer, sc::Vec2 at);

    // --- time ----------------------------------------------------------------------------------

    void frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i)
            runtime->frame(dt);
    }
    void runFor(float seconds, float dt = kFrame) { frames(static_cast<int>(std::lround(seconds / dt)), dt); }
    // One fixed step's worth of frame: exactly one FixedUpdate and one physics step.
    void step() { runtime->frame(runtime->clock().fixedDeltaTime); }

    void pressKey(const std::string& key, bool down) {
        sc::InputEvent e;
        e.type = down ? sc::InputEvent::Type::KeyDown : sc::InputEvent::Type::KeyUp;
        e.key = key;
        input->push(e);
    }

    // Live root objects named `name`.
    int countRoots(const std::string& name) const {
        int n = 0;
        for (std::size_t i = 0; i < runtime->rootCount(); ++i) {
            const sc::SceneObject& root = runtime->rootAt(i);
            if (!root.isDestroying() && root.name() == name) ++n;
        }
        return n;
    }
    sc::SceneObject* findRoot(const std::string& name) const {
        for (std::size_t i = 0; i < runtime->rootCount(); ++i) {
            sc::SceneObject& root = runtime->rootAt(i);
            if (!root.isDestroying() && root.name() == name) return &root;
        }
        return nullptr;
    }
    // Voices of the one-shot sound channel that are playing a clip.
    static int busyVoices() {
        int n = 0;
        for (const auto& voice : SoundManager::Instance()->AudioSources)
            n += voice && voice->isPlayingClip ? 1 : 0;
        return n;
    }
    // Interstitials the ad manager was asked for (it logs each request; no ad service runs here).
    int interstitialRequests() const {
        int n = 0;
        for (const std::string& l : logLines)
            n += l == "Ad Show" ? 1 : 0;
        return n;
    }
    bool logged(const std::string& line) const {
        for (const std::string& l : logLines)
            if (l == line) return true;
        return false;
    }
    template <class T>
    T* find() const {
        return runtime->FindObjectOfType<T>(true);
    }
    // Adds a double of another folder's class as a root object of its own.
    template <class T>
    T* addDouble(const std::string& name) {
        return runtime->createObject(name)->AddComponent<T>();
    }

    static std::string projectJson() {
        return R"({"tags": ["Player", "Path", "Enemy", "EnemyShip", "JunkCar", "oilTank", "crates", "barrels",
                            "door", "robo", "BigRobo"],
                   "layers": ["Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "", "Enemy",
                              "EnemyShip", "Player", "Debris"],
                   "scenes": ["Level"]})";
    }

    sc::test::ContentFixture files{projectJson()};
    std::unique_ptr<sc::Runtime> runtime;
    sc::InputSystem* input = nullptr;
    gamePlayHandler* level = nullptr;
    std::vector<std::string> logLines;

  private:
    void writeTemplates();
    static std::string levelScene(const LevelOptions& options);
};

}  // namespace game::test
