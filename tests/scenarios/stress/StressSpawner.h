#pragma once
// The load of the stress scene: keeps a set number of player shots and enemy shots in flight,
// creating new ones from the real shot templates as the old ones hit or expire, and now and then
// sets off a blast among the debris so part of the 3D wreckage keeps moving.
#include <cstddef>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Math.h"

namespace sc {
class Rigidbody;
}

namespace game::stress {

class StressSpawner : public sc::Component {
  public:
    sc::TemplateRef playerShot, enemyShot;
    int playerShotTarget = 1000;  // shots kept in flight
    int enemyShotTarget = 1000;
    int spawnCapPerFrame = 60;              // per kind, so the first wave spreads over a few frames
    int aimedEvery = 30;                    // one player shot in this many is fired down at the ground line
    float fieldStart = 0, fieldEnd = 3000;  // world units along x where shots are fired
    float groundTop = -8.2f;                // world units
    sc::Vec3 truckPosition{0, 0, 0};        // enemy shots aimed at the truck start around it
    float blastInterval = 2;                // s of game time between debris blasts
    float blastForce = 400, blastRadius = 8;
    std::vector<sc::Ref<sc::Rigidbody>> debris;  // what the blasts throw

    void Awake() override;
    void Update() override;

    std::size_t playerShotsAlive() const { return playerShots_.size(); }
    std::size_t enemyShotsAlive() const { return enemyShots_.size(); }
    long long shotsSpawned() const { return spawned_; }
    int blasts() const { return blasts_; }

    // Rotation that turns a shot root's forward axis (+z) to `angle` radians in the xy plane.
    static sc::Quat flightRotation(float angle);

  private:
    void topUp(std::vector<sc::Ref<sc::SceneObject>>& live, int target, bool player);
    sc::SceneObject* spawnPlayerShot();
    sc::SceneObject* spawnEnemyShot();
    void blast();

    std::vector<sc::Ref<sc::SceneObject>> playerShots_, enemyShots_;
    long long spawned_ = 0;
    int blasts_ = 0;
    float sinceBlast_ = 0;  // s
};

}  // namespace game::stress
