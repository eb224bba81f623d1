#pragma once
// The hovering enemy spaceship. Once the truck passes its trigger it hovers 10 units above the
// truck, keeps ahead of it, tilts towards it and fires plasma shots; it drifts off to the left
// while the truck is crashed or has arrived. Shot down, it loses its motion and falls as 3D
// wreckage. It steers only through its movement component's speed and height.
#include <vector>

#include "game/gameplay/Damageable.h"
#include "game/gameplay/ShipTarget.h"
#include "platform/core/Component.h"
#include "platform/core/FieldTypes.h"

namespace game {

class spaceShipController : public sc::Component, public Damageable, public ShipTarget {
  public:
    static constexpr float kHoverHeight = 10;   // world units above the truck
    static constexpr float kNear = 15;          // world units: closer than this it pulls ahead
    static constexpr float kFar = 30;           // world units: this far behind it drops back
    static constexpr float kFireRange = 40;     // world units, on x
    static constexpr float kPullAhead = 0.5f;   // world units per physics step
    static constexpr float kDropBack = -0.1f;   // world units per physics step
    static constexpr float kLeave = -0.2f;      // world units per physics step
    static constexpr float kWreckDelay = 0.2f;  // s

    bool shipDestroyed() const override { return isDestroyed; }

    std::vector<sc::Ref<sc::SceneObject>> m_FireTransform;
    sc::TemplateRef bullet2D;
    float bulletForce = 0;          // world units per second of each shot's body
    float nextBulletSpawnTime = 0;  // s
    float Health = 0;
    int maxHealth = 0;
    sc::LayerMask m_TankMask;  // 3D bodies the wreck explosion pushes
    bool isDestroyed = false;
    bool isEnableAction = false;  // set once the truck has passed the trigger
    float x = 0, y = 0, z = 0;

    // The ship created last, else the first one in the loaded scene; null when none.
    static spaceShipController* Instance();
    static void resetClassState();
    static void Reflect(sc::TypeBuilder<spaceShipController>& t);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    void calculateDamage(float strength, bool totalBlast) override;
    void crashShip(sc::SceneObject* obstacle);
    // One shot per fire point, flying at the truck.
    void Fire();
    void addRigidBody();

  private:
    static inline sc::Ref<spaceShipController> instance_;

    void crashWithoutObstacle() { crashShip(nullptr); }
    void turnTowards(const sc::Vec3& truck);

    sc::Vec3 end{0, 0, 0};
    float TimeToSpawn = 0;  // s since the last volley
    sc::Ref<sc::SceneObject> obstacleObj;
    sc::Vec3 wreckSize_{1, 1, 1};
};

}  // namespace game
