#pragma once
// A wrecked car lying on the track as an obstacle. It never fires; shot to zero health it
// explodes into 3D pieces with a strong push.
#include <vector>

#include "game/gameplay/Damageable.h"
#include "platform/core/Component.h"
#include "platform/core/FieldTypes.h"

namespace game {

class JunkCarController : public sc::Component, public Damageable {
  public:
    static constexpr float kWreckDelay = 0.05f;  // s
    static constexpr float kExplosionForce = 1300;

    float Health = 0;
    std::vector<sc::Ref<sc::SceneObject>> wheels;
    sc::LayerMask m_TankMask;

    static JunkCarController* Instance();
    static void resetClassState();
    static void Reflect(sc::TypeBuilder<JunkCarController>& t);

    void Awake() override;

    void calculateDamage(float strength, bool totalBlast) override;
    void crashTruck(sc::SceneObject* obstacle);
    void addRigidBody();

  private:
    static inline sc::Ref<JunkCarController> instance_;

    void crashWithoutObstacle() { crashTruck(nullptr); }

    sc::Ref<sc::SceneObject> obstacleObj;
    sc::Vec3 wreckSize_{1, 1, 1};
};

}  // namespace game
