#pragma once
// The small robot: fires bursts of six shots at the truck while the truck approaches from the
// left, then rests 1.4 s before it is ready again. Dies with a clip, falls as a 3D body.
#include <vector>

#include "game/enemies/RobotFields.h"

namespace game {

class roboController : public RobotFields {
  public:
    static constexpr int kBurst = 6;            // shots per burst
    static constexpr float kRearmDelay = 1.4f;  // s from the end of a burst to the next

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
};

}  // namespace game
