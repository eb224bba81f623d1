#pragma once
// The small robot: fires bursts of six shots at the truck while the truck approaches from the
// left, then rests 1.4 s before it is ready again. Dies with a clip, falls as a 3D body.
#include <vector>

#include "game/gameplay/Damageable.h"
#include "platform/core/Component.h"
#include "platform/core/FieldTypes.h"

namespace sc {
class Animation;
}

namespace game {

class roboController : public sc::Component, public Damageable {
  public:
    static constexpr int kBurst = 6;            // shots per burst
    static constexpr float kRearmDelay = 1.4f;  // s from the end of a burst to the next

    sc::TemplateRef bullet2D;
    std::vector<sc::Ref<sc::SceneObject>> m_FireTransform;
    std::vector<sc::Ref<sc::SceneObject>> FireTransformDirectionObjs;  // only hidden: it aims at the truck
    float nextBulletSpawnTime = 0;                                     // s between shots
    float Health = 0;
    float maxDistanceToShoot = 40;  // world units, on x
    float force = 100;              // speed of its shot template's bullets
    bool isDestroyed = false;
    sc::Ref<sc::Animation> roboAnim;
    bool shoot = false;  // ready to fire

    static roboController* Instance();
    static void resetClassState();
    static void Reflect(sc::TypeBuilder<roboController>& t);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    void calculateDamage(float strength, bool totalBlast) override;
    void crashRobo(sc::SceneObject* obstacle);
    // One shot per fire point at the truck, unless the truck has passed the robot.
    void Fire();
    void readyToShoot() { shoot = true; }
    void destroyCollider();
    void addRigidBody();

    int shotsInBurst() const { return bulletCount; }

  private:
    static inline sc::Ref<roboController> instance_;

    void startShootAnim();
    void crashWithoutObstacle() { crashRobo(nullptr); }

    float TimeToSpawn = 0;  // s since the last shot
    int bulletCount = 0;
    bool crouch = false;
    sc::Vec3 wreckSize_{1, 1, 1};
};

}  // namespace game
