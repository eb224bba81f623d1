#pragma once
// The garage's copy of the truck: the truck's driving and firing fields without drive, damage or
// sound logic. Only its firing is live; nothing in the game calls it, the garage content may.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/FieldTypes.h"

namespace sc {
class Rigidbody2D;
class CircleCollider2D;
}  // namespace sc

namespace game {

class TruckcontrollerInGarage : public sc::Component {
  public:
    // Its own stop signal; nothing subscribes to it (beams and flames listen to the level truck's).
    using destroyPlamaBeamEffect = sc::Event<>;
    static inline destroyPlamaBeamEffect destroyPlasma;
    static TruckcontrollerInGarage* Instance();
    static void resetClassState();

    sc::Ref<sc::Rigidbody2D> rb;
    sc::Ref<sc::CircleCollider2D> bkcol, frcol;
    float forwardMul = 0;
    float TiltingMul = 0;
    std::vector<sc::Ref<sc::SceneObject>> m_FireTransform;
    std::vector<sc::Ref<sc::SceneObject>> FireTransformDirectionObjs;
    float Health = 100;
    float maxHealth = 100;
    sc::Ref<sc::SceneObject> backWheel2D, frontWheel2D;
    std::vector<sc::Ref<sc::SceneObject>> wheels;
    sc::LayerMask m_TankMask;
    float carMoveValue = 0;
    float carTiltValue = 0;
    sc::Ref<sc::SceneObject> spaceShipTarget;
    int topSpeed = 30;  // world units per second
    float force = 100;
    sc::LayerMask bulletHitMask;
    float camZChange = 0;
    sc::Ref<sc::SceneObject> projectile, muzzle;

    static void Reflect(sc::TypeBuilder<TruckcontrollerInGarage>& t);

    void Awake() override;
    void Start() override;

    void Fire();
    void destroyPlasmaBeam();

  private:
    static inline sc::Ref<TruckcontrollerInGarage> instance_;
};

}  // namespace game
