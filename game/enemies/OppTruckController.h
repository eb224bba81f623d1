#pragma once
// The hostile armed truck: a wheeled 2D vehicle that fires volleys at a fixed velocity while the
// truck is within 40 units on x, starting with one volley at its first frame whatever the
// distance. Destroyed, it falls apart into 3D wreckage, and the wreck no longer fires.
#include <vector>

#include "game/gameplay/Damageable.h"
#include "platform/core/Component.h"
#include "platform/core/FieldTypes.h"

namespace sc {
class Rigidbody2D;
}

namespace game {

class OppTruckController : public sc::Component, public Damageable {
  public:
    static constexpr float kRange = 40;         // world units, on x
    static constexpr float kShotSpeed = 100;    // world units per second along −right of the fire point
    static constexpr float kWreckDelay = 0.2f;  // s

    sc::Ref<sc::Rigidbody2D> rb;
    sc::TemplateRef bullet2D;
    std::vector<sc::Ref<sc::SceneObject>> m_FireTransform;
    std::vector<sc::Ref<sc::SceneObject>> FireTransformDirectionObjs;
    float nextBulletSpawnTime = 0;  // s
    float Health = 0;
    int maxHealth = 0;
    sc::Ref<sc::SceneObject> backWheel2D, frontWheel2D;
    std::vector<sc::Ref<sc::SceneObject>> wheels;
    sc::LayerMask m_TankMask;

    static OppTruckController* Instance();
    static void resetClassState();
    static void Reflect(sc::TypeBuilder<OppTruckController>& t);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    void calculateDamage(float strength, bool totalBlast) override;
    void crashTruck(sc::SceneObject* obstacle);
    void Fire();
    void addRigidBody();

    bool wrecked() const { return wrecked_; }

  private:
    static inline sc::Ref<OppTruckController> instance_;

    void crashWithoutObstacle() { crashTruck(nullptr); }

    sc::Ref<sc::SceneObject> raypoint;
    float forwardMul = 0, TiltingMul = 0;
    float TimeToSpawn = 0;  // s since the last volley
    sc::Ref<sc::SceneObject> obstacleObj;
    bool wrecked_ = false;  // a wreck holds its fire
    sc::Vec3 wreckSize_{1, 1, 1};
};

}  // namespace game
