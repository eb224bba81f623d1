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
    static inline destroyPlamaBeamEffect destroyPlasma;
    // The live truck: the last one created, else the one in the loaded scene; null when none.
    static TruckController* Instance();
    // The truck `part` belongs to (its hull, a wheel, a sensor), or null.
    static TruckController* ownerOf(const sc::SceneObject& part);
    static void resetClassState();

    sc::Ref<sc::Rigidbody2D> rb;
    sc::Ref<sc::CircleCollider2D> bkcol, frcol;  // back and front wheel; bkcol gives the ground test
    float forwardMul = 0;                        // keyboard axis "Vertical"
    float TiltingMul = 0;                        // keyboard axis "Horizontal"
    std::vector<sc::Ref<sc::SceneObject>> m_FireTransform;             // fire points
    std::vector<sc::Ref<sc::SceneObject>> FireTransformDirectionObjs;  // aim points, one per fire point
    float Health = 100;
    float maxHealth = 100;
    sc::Ref<sc::SceneObject> backWheel2D, frontWheel2D;
    std::vector<sc::Ref<sc::SceneObject>> wheels;  // become loose 3D wreckage
    sc::LayerMask m_TankMask;                      // 3D bodies the wreck explosion pushes
    float carMoveValue = 0;                        // button drive value, -1..1
    float carTiltValue = 0;                        // button tilt value, -1..1
    sc::Ref<sc::SceneObject> spaceShipTarget;
    int topSpeed = 30;            // world units per second
    float force = 100;            // drive force unit
    sc::LayerMask bulletHitMask;  // what the player's shots, beams and flames hit
    float camZChange = 0;         // camera pull-back report: |x speed| up to 20, or 100
    sc::Ref<sc::AudioSource> idleAudio, accelAudio;
    float pitch = 0;  // 0..1, of accelAudio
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

    // The ground test of the last physics step.
    bool grounded() const { return grounded_; }

  private:
    static inline sc::Ref<TruckController> instance_;

    bool groundTest() const;
    void driveValues();
    void motorSound(float speed);
    bool hintHoldsTheGame();

    bool grounded_ = false;
    sc::Ref<sc::Component> hintPanel_;  // the level's hint panel, found once and kept while it lives
};

}  // namespace game
