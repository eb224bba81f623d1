#pragma once
// The big robot, a boss: a cycle of about 1 s rest and 4 s aiming, firing seekers at the truck
// only while aiming. A blast counts as an ordinary hit. When it dies the other pieces on its stand
// (the gate behind it) move to local y `movePosY`, and the view goes back from the second camera
// to the main camera.
#include <vector>

#include "game/enemies/RobotFields.h"

namespace game {

class bigRoboController : public RobotFields {
  public:
    static constexpr float kRestEnd = 1;      // s into the cycle when aiming begins
    static constexpr float kAimEnd = 5;       // s into the cycle when it rests again
    static constexpr float kRiseTime = 2;     // s the gate takes to reach movePosY
    static constexpr float kRiseDelay = 1;    // s after the fall begins
    static constexpr float kCameraDelay = 3;  // s from the fall to the camera hand-back

    float movePosY = 35.7f;  // local y of the stand's other pieces after death

    static bigRoboController* Instance();
    static void resetClassState();
    static void Reflect(sc::TypeBuilder<bigRoboController>& t);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    void calculateDamage(float strength, bool totalBlast) override;
    void crashRobo(sc::SceneObject* obstacle);
    // Large single shots at the truck; nothing in the game calls it.
    void Fire();
    // One seeker and muzzle flash per fire point.
    void Fire2();
    void destroyCollider();
    void addRigidBody();
    void changeCamera();

  private:
    static inline sc::Ref<bigRoboController> instance_;

    void startShootAnim() {}
    void crashWithoutObstacle() { crashRobo(nullptr); }

    bool isAimingAnim = true;
    float idleTime = 0;  // s into the rest-and-aim cycle
    sc::Ref<sc::SceneObject> projectile, muzzle;
    sc::Vec3 angle{0, 0, 0};
};

}  // namespace game
