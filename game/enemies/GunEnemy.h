#pragma once
// What the three shooting enemies share: fire points with their aim points, a fire interval
// timed in physics steps and a range measured on x only, health, and the break into 3D
// wreckage 0.05 s after destruction. The wheeled carrier, the gun turret and the beam turret
// derive from it and differ in what they fire and which parts they shed.
#include <vector>

#include "game/gameplay/Damageable.h"
#include "platform/core/Component.h"
#include "platform/core/FieldTypes.h"
#include "platform/physics2d/Limits2D.h"

namespace game {

class GunEnemy : public sc::Component, public Damageable {
  public:
    static constexpr float kWreckDelay = 0.05f;    // s from destruction to the 3D wreck
    static constexpr float kExplosionForce = 800;  // of the wreck explosion
    static constexpr float kDefaultRange = 40;     // world units, on x

    sc::TemplateRef bullet2D;
    std::vector<sc::Ref<sc::SceneObject>> m_FireTransform;             // fire points
    std::vector<sc::Ref<sc::SceneObject>> FireTransformDirectionObjs;  // aim points, one per fire point
    float nextBulletSpawnTime = 0;                                     // s, fire interval
    float Health = 0;
    int maxHealth = 0;
    sc::Ref<sc::SceneObject> backWheel2D, frontWheel2D;  // the wheeled carrier's 2D wheels
    std::vector<sc::Ref<sc::SceneObject>> wheels;        // wheel meshes that become loose wreckage
    sc::LayerMask m_TankMask;                            // 3D bodies the wreck explosion pushes
    float maxDistanceToShoot = kDefaultRange;            // world units, on x
    float force = 100;
    bool isDestroyed = false;

    void Start() override;
    void FixedUpdate() override;

    void calculateDamage(float strength, bool totalBlast) override;
    virtual void crashTruck(sc::SceneObject* obstacle);
    // One shot from every fire point, facing its aim point.
    void Fire();
    void addRigidBody();

    float timeToSpawn() const { return TimeToSpawn; }

  protected:
    // The fields in their declaration order; the wheel and beam fields only where they exist.
    template <class T>
    static void reflectShared(sc::TypeBuilder<T>& t, bool wheels2D, bool beam);

    // Not frozen by the truck's crash and not destroyed.
    bool mayAct() const;
    // |x of the truck − x of this enemy|; infinite without a truck.
    float truckDistance() const;
    // The truck weapon's volley from this enemy's fire points (what a captured gun would fire).
    void weaponVolley();
    // Marks the enemy destroyed and sheds the box collider and 2D body; the wreck follows.
    void breakApart(sc::SceneObject* obstacle);
    // Where the wreck explosion sits relative to the enemy.
    virtual sc::Vec3 wreckOffset() const { return sc::Vec3(2, -20, 10); }
    void crashWithoutObstacle() { crashTruck(nullptr); }

    float TimeToSpawn = 0;  // s since the last shot
    bool projected = false;
    sc::Ref<sc::SceneObject> projectile, muzzle;
    sc::Vec3 angle{0, 0, 0};
    sc::Ref<sc::SceneObject> obstacleObj;

  private:
    sc::Vec3 wreckSize_{1, 1, 1};  // the 2D box's size, kept for the 3D box of the wreck
};

template <class T>
void GunEnemy::reflectShared(sc::TypeBuilder<T>& t, bool wheels2D, bool beam) {
    t.field("bullet2D", &GunEnemy::bullet2D)
        .field("m_FireTransform", &GunEnemy::m_FireTransform)
        .field("FireTransformDirectionObjs", &GunEnemy::FireTransformDirectionObjs)
        .field("nextBulletSpawnTime", &GunEnemy::nextBulletSpawnTime)
        .field("TimeToSpawn", &GunEnemy::TimeToSpawn)
        .field("Health", &GunEnemy::Health)
        .field("maxHealth", &GunEnemy::maxHealth);
    if (wheels2D)
        t.field("backWheel2D", &GunEnemy::backWheel2D).field("frontWheel2D", &GunEnemy::frontWheel2D);
    t.field("wheels", &GunEnemy::wheels)
        .field("m_TankMask", &GunEnemy::m_TankMask)
        .field("maxDistanceToShoot", &GunEnemy::maxDistanceToShoot)
        .field("force", &GunEnemy::force)
        .within(-sc::Limits2D::kMaxForce, sc::Limits2D::kMaxForce)
        .field("isDestroyed", &GunEnemy::isDestroyed);
    if (beam) t.field("projected", &GunEnemy::projected);
    t.field("projectile", &GunEnemy::projectile)
        .field("muzzle", &GunEnemy::muzzle)
        .field("angle", &GunEnemy::angle)
        .field("obstacleObj", &GunEnemy::obstacleObj)
        .op("Fire", &GunEnemy::Fire)
        .op("addRigidBody", &GunEnemy::addRigidBody)
        .op("crashTruck", &GunEnemy::crashWithoutObstacle);
}

}  // namespace game
