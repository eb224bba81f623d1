#pragma once
// A level in miniature for the enemy tests: a content folder with shot, beam and impact
// templates, a switched-off level controller that only holds the level's state, a player truck
// (a weightless box tagged "Player" with a switched-off truck controller) and captured log lines.
// Every frame is one physics step of 0.02 s.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/enemies/EnemiesTypes.h"
#include "game/enemies/enemyBullet.h"
#include "game/gameplay/TruckController.h"
#include "game/gameplay/gamePlayHandler.h"
#include "game/level/LevelTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Physics2DTypes.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics3d/Physics3DTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/tween/Tween.h"
#include "tests/platform/core/ContentFixture.h"

namespace game::test {

inline constexpr float kStep = 0.02f;

class EnemyFixture : public ::testing::Test {
  protected:
    EnemyFixture() : content(project()), runtime(sc::RuntimeOptions{content.dir(), 7}) {
        sc::registerPhysics2DTypes();
        sc::registerPhysics3DTypes();
        sc::registerRenderTypes();
        sc::registerTweenTypes();
        sc::registerAudioTypes();
        registerEnemiesTypes();
        registerLevelTypes();
        sc::Registry::resetClassState();
        sc::log::setCapture([this](sc::LogLevel, std::string_view line) { lines.emplace_back(line); });
        level = runtime.createObject("Main Camera")->AddComponent<gamePlayHandler>();
        level->setEnabled(false);
        level->vulcanImpact = templ("fx/vulcan_impact", impactText("VulcanImpact"));
        level->sniperImpact = templ("fx/sniper_impact", impactText("SniperImpact"));
        level->plasmagunImpact = templ("fx/plasma_impact", impactText("PlasmaImpact"));
        level->plasmaBeamEnemy = templ("fx/enemy_beam", R"({"name": "EnemyBeam", "components": [
            {"type": "LineRenderer", "useWorldSpace": false, "positions": [[0, 0, 0], [0, 0, 1]]},
            {"type": "VfxBeamEnemy", "layerMask": ["Default", "Player"], "MaxBeamLength": 30}]})");
        truck = makeTruck(sc::Vec3(-100, 0, 0));
    }
    ~EnemyFixture() override {
        sc::log::setCapture(nullptr);
        sc::Registry::resetClassState();
    }

    static std::string project() {
        return R"({"tags": ["Player", "Path", "Enemy", "EnemyShip", "JunkCar", "robo", "BigRobo"],
                   "layers": ["Default", "", "", "", "", "", "", "", "Enemy", "EnemyShip", "Player", "Debris"],
                   "scenes": []})";
    }
    static std::string impactText(const std::string& name) { return R"({"name": ")" + name + R"("})"; }

    sc::TemplateRef templ(const std::string& name, const std::string& text) {
        content.templ(name, text);
        return sc::TemplateRef{runtime.content().loadTemplate(name)};
    }
    // A shot: kinematic root body, bullet on a child turned so that the bullet's −right axis is
    // the root's forward axis (what the firing enemy aims).
    sc::TemplateRef shotTemplate(const std::string& name, float force = -100,
                                 const std::string& mask = R"(["Default", "Player"])") {
        return templ(name,
                     R"({"name": "Shot", "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"}],
            "children": [{"name": "Bullet", "rotation": [0, 90, 0],
              "components": [{"type": "enemyBullet", "force": )" +
                         std::to_string(force) + R"(, "layerMask": )" + mask + "}]}]}");
    }

    sc::SceneObject* makeTruck(const sc::Vec3& position) {
        sc::SceneObject* object = runtime.createObject("Truck");
        object->setTag("Player");
        object->setLayer(runtime.project().layerIndex("Player"));
        object->transform().setPosition(position);
        // Dynamic, so it meets triggers; no gravity, so it stays where a test puts it.
        object->AddComponent<sc::Rigidbody2D>()->setGravityScale(0);
        object->AddComponent<sc::BoxCollider2D>()->setSize({4, 2});
        truckController = object->AddComponent<TruckController>();
        truckController->setEnabled(false);
        level->playerCar = object;
        return object;
    }
    void placeTruck(float x, float y = 0) { truck->transform().setPosition(sc::Vec3(x, y, 0)); }

    // A marker object (fire point or aim point) at a world position, under `parent`.
    sc::SceneObject* marker(const std::string& name, const sc::Vec3& position, sc::SceneObject* parent) {
        sc::SceneObject* object = runtime.createObject(name, parent);
        object->transform().setPosition(position);
        return object;
    }
    // A static wall on the default layer.
    sc::SceneObject* wall(const sc::Vec3& position, sc::Vec2 size = {1, 10}) {
        sc::SceneObject* object = runtime.createObject("Wall");
        object->transform().setPosition(position);
        object->AddComponent<sc::BoxCollider2D>()->setSize(size);
        return object;
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i)
            runtime.frame(kStep);
    }
    void run(float seconds) { steps(static_cast<int>(seconds / kStep + 0.5f)); }

    // Enemy shots alive in the scene.
    int shots() const {
        std::vector<enemyBullet*> found;
        runtime.FindObjectsOfType(found, true);
        return static_cast<int>(found.size());
    }
    int objectsNamed(const std::string& name) const {
        int n = 0;
        for (std::size_t i = 0; i < runtime.rootCount(); ++i)
            n += runtime.rootAt(i).name() == name && !runtime.rootAt(i).isDestroying() ? 1 : 0;
        return n;
    }
    int count(std::string_view line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    sc::test::ContentFixture content;
    sc::Runtime runtime;
    gamePlayHandler* level = nullptr;
    sc::SceneObject* truck = nullptr;
    TruckController* truckController = nullptr;
    std::vector<std::string> lines;
};

}  // namespace game::test
