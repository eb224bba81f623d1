#pragma once
// The player's truck: turns the held buttons into forces every physics step, caps the speed,
// drives the motor sound, takes damage, breaks into 3D wreckage on a crash and reports the
// destination. One truck lives at a time.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/FieldTypes.h"

namespace sc {
class Rigidbody2D;
class CircleCollider2D;
class AudioSource;
}  // namespace sc

namespace game {

class TruckController : public sc::Component {
public:
    // The stop signal of beams and flames: no arguments, no result.
    using destroyPlamaBeamEffect = sc::Event<>;
    static destroyPlamaBeamEffect destroyPlasma;
    static TruckController* Instance();
    static void resetClassState();

    sc::Ref<sc::Rigidbody2D> rb;
    sc::Ref<sc::CircleCollider2D> bkcol, frcol;
    float forwardMul = 0;  // keyboard axis "Vertical"
    float TiltingMul = 0;  // keyboard axis "Horizontal"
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
    sc::Ref<sc::AudioSource> idleAudio, accelAudio;
    float pitch = 0;
    sc::Ref<sc::SceneObject> projectile, muzzle;
    sc::Ref<sc::SceneObject> obstacleObj;

    static void Reflect(sc::TypeBuilder<TruckController>& t);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const sc::Collision2D& collision) override;
    void OnTriggerEnter2D(sc::Collider2D& other) override;

    void calculateDamage(float strength, sc::SceneObject* enemyObj);
    void crashTruck(sc::SceneObject* obstacle);
    void stopAllSounds();
    void Fire();
    void destroyPlasmaBeam();
    void addRigidBody();
    void showCrashPage();
    void showLevelFail();
    void showLevelCompelte();
    void showLevelCompleteTest();
};

}  // namespace game
