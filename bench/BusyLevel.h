/*
 * Builds a drivable level in code and steps it at a fixed frame length, independent of the wall
 * clock. Construction copies the content to a temporary folder, clears the process-wide state an
 * earlier level may have left, starts the runtime with audio and input, lets the caller add
 * modules, and then fills the scene or leaves it empty. Objects are made in the runtime and belong
 * to it; of these only the level handler is remembered here. For play, the benchmarks run one
 * frame, press drive and fire once, then step on. Destruction drops the runtime first, then resets
 * the shared state and deletes the folder.
 */
#pragma once
// The busiest level the benchmarks can build while the theme scenes are not in content/: the
// shipped truck (with its real weapon templates) driving right and firing along a 4 km road,
// gun turrets and beam turrets every 60 units that fire at it as it passes, and scenery boxes
// along the road. Built from a copy of content/ with two extra templates (the enemy shot and
// the enemy beam), so every shot, muzzle, impact and beam comes through Instantiate/Destroy.
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "game/GameTypes.h"
#include "game/audio/AudioClipManager.h"
#include "game/audio/BGSoundManager.h"
#include "game/audio/LoopSoundManager.h"
#include "game/audio/SoundManager.h"
#include "game/enemies/staticEnemy1Controller.h"
#include "game/enemies/staticEnemy2Controller.h"
#include "game/gameplay/TruckController.h"
#include "game/gameplay/gamePlayHandler.h"
#include "game/level/helpController.h"
#include "platform/audio/AudioSubsystem.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputSystem.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTypes.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/UiTypes.h"

namespace bench {

// Passed as the delta of each frame, so simulated time depends on the frame count alone: 1050
// frames are 30 s however long they take to compute.
inline constexpr float kFrame = 1.0f / 35.0f;  // s, the game's frame

// Keep one alive at a time: the log capture, class state and preferences belong to the process,
// and making or destroying a second level would reset them under the first.
class BusyLevel {
  public:
    static constexpr int kEnemyPairs = 60;      // a gun and a beam turret every 60 units
    static constexpr float kEnemySpacing = 60;  // world units
    static constexpr int kSceneryBoxes = 240;   // rocks and crates beside the road

    // `addModules` adds the presentation modules (render, display) before anything is built.
    enum class Fill { Level, Empty };

    // The member initializer copies the content before the body runs, so the folder is complete
    // when the runtime is given its path.
    template <class AddModules>
    BusyLevel(Fill fill, AddModules&& addModules) : dir_(copyContent()) {
        game::registerGameTypes();
        sc::registerRenderTypes();
        sc::registerUiTypes();
        // One benchmark program builds several levels in a row; without these resets, statics and
        // preferences would carry over from one case into the next.
        sc::Registry::resetClassState();
        sc::Prefs::reset();
        sc::log::setCapture([](sc::LogLevel, std::string_view) {});
        runtime_ = std::make_unique<sc::Runtime>(sc::RuntimeOptions{dir_.string(), 1});
        runtime_->addSubsystem<sc::AudioSubsystem>();
        runtime_->addSubsystem<sc::InputSystem>(runtime_->project());
        addModules(*runtime_);
        // With Fill::Empty the runtime and its subsystems are ready but there are no objects, and
        // level_ stays null.
        if (fill == Fill::Level) build();
    }
    explicit BusyLevel(Fill fill = Fill::Level) : BusyLevel(fill, [](sc::Runtime&) {}) {}
    ~BusyLevel() {
        // The runtime goes while the files, the log capture and the class state it was running
        // with are still there.
        runtime_.reset();
        sc::log::setCapture(nullptr);
        sc::Registry::resetClassState();
        sc::Prefs::reset();
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing out of a
        // destructor; the folder is then left behind.
        std::filesystem::remove_all(dir_, ec);
    }

    sc::Runtime& runtime() { return *runtime_; }
    // Needs Fill::Level: an empty level has no handler to refer to.
    game::gamePlayHandler& level() { return *level_; }
    game::TruckController* truck() { return game::TruckController::Instance(); }
    // Drives right with the fire button held, as a player does through a level.
    void driveAndFire() {
        // Each button is pressed once and not released here, so both stay held for the frames that
        // follow. Needs Fill::Level, as it goes through level_.
        level_->moveFrontClick(true);
        level_->fireClick(true);
    }
    void frame() { runtime_->frame(kFrame); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    // The name is the path below templates/ without its extension: "bench/enemy_shot" is
    // templates/bench/enemy_shot.json.
    sc::TemplateRef templ(const std::string& name) { return {runtime_->content().loadTemplate(name)}; }

  private:
    static std::filesystem::path copyContent() {
        // A random suffix gives each level its own folder. The copy below does not overwrite, so a
        // clash with existing files throws instead of mixing two contents.
        std::random_device rd;
        const auto dir = std::filesystem::temp_directory_path() / ("sc-bench-" + std::to_string(rd()));
        std::filesystem::copy(SC_CONTENT_DIR, dir, std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(dir / "templates/bench");
        // The stream is a temporary, closed at the end of the statement, so the file is fully
        // written before a template is loaded from it.
        std::ofstream(dir / "templates/bench/enemy_shot.json") << R"({"name": "EnemyShot",
            "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"}],
            "children": [{"name": "Bullet", "rotation": [0, 90, 0],
              "components": [{"type": "MeshRenderer", "shape": {"kind": "Sphere", "radius": 0.2},
                              "material": {"color": [1, 0.4, 0.1]}},
                             {"type": "enemyBullet", "force": -40, "layerMask": ["Default", "Player"]}]}]})";
        std::ofstream(dir / "templates/bench/enemy_beam.json") << R"({"name": "EnemyBeam", "components": [
            {"type": "LineRenderer", "useWorldSpace": false, "positions": [[0, 0, 0], [0, 0, 1]]},
            {"type": "VfxBeamEnemy", "layerMask": ["Default", "Player"], "MaxBeamLength": 30}]})";
        return dir;
    }

  public:
    // `at` is the centre, and collider and mesh share the width and height; the depth of 3 is for
    // the mesh alone.
    sc::SceneObject* box(const std::string& name, const std::string& tag, const std::string& layer,
                         sc::Vec2 at, sc::Vec2 size) {
        sc::SceneObject* object = runtime_->createObject(name);
        object->setTag(tag);
        object->setLayer(runtime_->project().layerIndex(layer));
        object->transform().setPosition(sc::Vec3(at.x, at.y, 0));
        object->AddComponent<sc::BoxCollider2D>()->setSize(size);
        auto* mesh = object->AddComponent<sc::MeshRenderer>();
        mesh->shape.kind = sc::MeshShapeKind::Box;
        mesh->shape.size = sc::Vec3(size.x, size.y, 3);
        return object;
    }

  private:
    sc::SceneObject* marker(const std::string& name, const sc::Vec3& at, sc::SceneObject* parent) {
        sc::SceneObject* object = runtime_->createObject(name, parent);
        // Set as a world position after parenting, so callers give level coordinates and not
        // offsets from the parent.
        object->transform().setPosition(at);
        return object;
    }

    sc::SceneObject* enemyBody(const std::string& name, float x) {
        // Centre -6.2 and height 2 put the underside at -7.2, one unit above the road's surface at
        // -8.2; being kinematic, the body does not fall.
        sc::SceneObject* object = box(name, "Enemy", "Enemy", {x, -6.2f}, {2, 2});
        object->AddComponent<sc::Rigidbody2D>()->setBodyType(sc::RigidbodyType2D::Kinematic);
        return object;
    }

    void build() {
        sc::SceneObject* sun = runtime_->createObject("Sun");
        sun->transform().setEulerAngles(sc::Vec3(50, -35, 0));
        sun->AddComponent<sc::Light>();
        // Spans x from -200 to 4200, with its top at -8.7 + 0.5 = -8.2, the height the rocks are
        // placed on.
        box("Ground", "Path", "Default", {2000, -8.7f}, {4400, 1});
        // A fixed seed repeats the same scenery on each run, so figures can be compared. The order
        // of the draws matters too: height first, then position.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> along(0, 4000), height(0.5f, 3);
        for (int i = 0; i < kSceneryBoxes; ++i) {
            sc::SceneObject* rock = runtime_->createObject("Rock" + std::to_string(i));
            const float h = height(random);
            // Half the height above the surface rests the rock on it: h = 2 gives centre -7.2 and
            // underside -8.2. At z = 4 even the largest rock starts at 2.5, clear of the road's
            // edge at 1.5, and it has no collider to stop the truck.
            rock->transform().setPosition(sc::Vec3(along(random), -8.2f + h / 2, 4));
            auto* mesh = rock->AddComponent<sc::MeshRenderer>();
            mesh->shape.kind = sc::MeshShapeKind::Box;
            mesh->shape.size = sc::Vec3(h, h, h);
        }

        // Level 1's hint controller, with the hints switched off: the truck asks it every frame.
        game::gamePlayHandler::showHelp = false;
        runtime_->createObject("Help")->AddComponent<game::helpController>();
        // The sound managers the game keeps across scenes.
        sc::SceneObject* sound = runtime_->createObject("SoundManager");
        sound->AddComponent<game::AudioClipManager>();
        sound->AddComponent<game::SoundManager>();
        sound->AddComponent<game::BGSoundManager>();
        sound->AddComponent<game::LoopSoundManager>();

        sc::SceneObject* camera = runtime_->createObject("Main Camera");
        // Kept inactive while the handler is added and its fields are filled; it is switched on
        // below, once the trucks, weapons and times are in place.
        camera->SetActive(false);
        camera->transform().setPosition(sc::Vec3(0, 0, -30));
        camera->AddComponent<sc::Camera>();
        level_ = camera->AddComponent<game::gamePlayHandler>();
        for (int i = 0; i < 5; ++i)
            level_->cars.push_back(templ("trucks/truck" + std::to_string(i)));
        level_->nextBulletSpawnTimeAry.assign(10, 0.2f);
        level_->vulcanProjectile = templ("weapons/vulcan_shot");
        level_->vulcanMuzzle = templ("weapons/vulcan_muzzle");
        level_->vulcanImpact = templ("weapons/vulcan_impact");
        level_->plasmaBeamEnemy = templ("bench/enemy_beam");
        level_->levelTime = level_->defaultTime = 100000;
        game::gamePlayHandler::selectedCarIndex = 0;
        camera->SetActive(true);

        const sc::TemplateRef shot = templ("bench/enemy_shot");
        for (int i = 0; i < kEnemyPairs; ++i) {
            // Guns stand at 80, 140 and so on up to 3620, each with a beam turret 30 units further
            // on, the last at 3650, so the road runs on past them.
            const float x = 80 + kEnemySpacing * static_cast<float>(i);
            sc::SceneObject* gunBody = enemyBody("Gun" + std::to_string(i), x);
            auto* gun = gunBody->AddComponent<game::staticEnemy1Controller>();
            gun->bullet2D = shot;
            // The fire point lies 1.5 left of the body's centre, half a unit outside its collider,
            // and the aim point is further left, towards the oncoming truck.
            gun->m_FireTransform.emplace_back(marker("FirePoint", sc::Vec3(x - 1.5f, -5.7f, 0), gunBody));
            gun->FireTransformDirectionObjs.emplace_back(
                marker("AimPoint", sc::Vec3(x - 10, -5.2f, 0), gunBody));
            gun->nextBulletSpawnTime = 0.4f;
            // Far more health than a run of hits should use up, so the number of turrets firing
            // stays steady while frames are measured.
            gun->Health = 1e9f;
            sc::SceneObject* beamBody = enemyBody("BeamTurret" + std::to_string(i), x + 30);
            auto* beam = beamBody->AddComponent<game::staticEnemy2Controller>();
            beam->m_FireTransform.emplace_back(marker("FirePoint", sc::Vec3(x + 28.5f, -5.7f, 0), beamBody));
            beam->FireTransformDirectionObjs.emplace_back(
                marker("AimPoint", sc::Vec3(x + 20, -5.7f, 0), beamBody));
            beam->nextBulletSpawnTime = 1;
            beam->Health = 1e9f;
        }
    }

    // Declared before runtime_, so it is set first and can be passed to the runtime's constructor.
    std::filesystem::path dir_;
    std::unique_ptr<sc::Runtime> runtime_;
    // Not owned: it points to a component of an object in runtime_ and is valid only as long as
    // that is.
    game::gamePlayHandler* level_ = nullptr;
};

}  // namespace bench
