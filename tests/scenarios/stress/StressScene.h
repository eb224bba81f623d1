#pragma once
// The stress scene, built in code from the shipped templates: a level controller with the first
// truck parked at the start of a long flat ground, enemies of every kind spread along it, debris
// (3D boxes and spheres, part of it already thrown) lying in heaps among them, and a spawner that
// keeps the player's and the enemies' shots in flight. Headless: null sound, no window.
#include <functional>
#include <memory>

#include "platform/core/Runtime.h"
#include "tests/scenarios/stress/StressSpawner.h"

namespace game {
class gamePlayHandler;
}

namespace game::stress {

struct StressCounts {
    int enemies = 200;
    int debris = 500;
    int playerShots = 1000;  // kept in flight
    int enemyShots = 1000;
};

class StressScene {
  public:
    static constexpr float kFrame = 1.0f / 35.0f;  // s, the headless frame
    static constexpr int kFrames = 2100;           // 60 s of game time
    static constexpr float kEnemySpacing = 15;     // world units between enemies
    static constexpr float kFirstEnemyX = 40;      // world units ahead of the truck

    // `addModules` runs on the empty runtime before anything is built, so a caller can put its
    // own modules around the physics worlds.
    explicit StressScene(const StressCounts& counts = {},
                         const std::function<void(sc::Runtime&)>& addModules = {});
    ~StressScene();
    StressScene(const StressScene&) = delete;
    StressScene& operator=(const StressScene&) = delete;

    sc::Runtime& runtime() { return *runtime_; }
    StressSpawner& spawner() { return *spawner_; }
    gamePlayHandler& level() { return *level_; }
    void frame() { runtime_->frame(kFrame); }

  private:
    sc::TemplateRef templ(const char* name);
    void buildGround(float length);
    void buildLevel();
    void buildEnemies(int count);
    void buildDebris(int count);

    std::unique_ptr<sc::Runtime> runtime_;
    gamePlayHandler* level_ = nullptr;
    StressSpawner* spawner_ = nullptr;
};

}  // namespace game::stress
