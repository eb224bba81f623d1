#pragma once
// A 3D rigid body (wreckage and debris). It takes its object's world pose when it joins the
// world, gathers the colliders on its object and on children without a body of their own into
// one compound shape, and after every physics step writes its pose back to the object. Moving
// the object in game code moves the body with it; a collider keeps the place it had on the body
// when it joined (or when its fields last changed).
#include <memory>

#include "platform/core/Component.h"
#include "platform/physics3d/ForceMode.h"

namespace sc {

class Collider;
class Physics3DWorld;
namespace detail {
struct NativeBody;
}

class Rigidbody : public Component {
  public:
    float mass = 1;             // kg; values below 1 g count as 1 g
    float drag = 0;             // 1/s: with no other force the speed falls as e^(−drag·t)
    float angularDrag = 0.05f;  // 1/s, the same for the spin
    bool useGravity = true;
    bool isKinematic = false;  // follows its transform, pushes others, feels nothing

    Rigidbody();
    ~Rigidbody() override;
    static void Reflect(TypeBuilder<Rigidbody>& t);

    // m/s of the centre of mass; zero while the body is not in the world.
    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    // rad/s about the world axes.
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& w);
    // Where the body's colliders put it (a collider field changed since counts from the next push
    // or step).
    Vec3 worldCenterOfMass() const;
    bool IsSleeping() const;

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    // Pushes the body away from `explosionPosition` along the line to its centre of mass, with
    // explosionForce × (1 − distance / explosionRadius); nothing beyond the radius (a radius of
    // 0 or less reaches everywhere at full strength). `upwardsModifier` lowers the point the
    // push seems to come from by that many metres, so the throw turns upwards.
    void AddExplosionForce(float explosionForce, const Vec3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0);

    void OnEnable() override;
    void OnDisable() override;

    // Module internals: the Bullet side, empty while the body is not in the world.
    detail::NativeBody* native() const { return native_.get(); }

  private:
    friend class Collider;
    friend class Physics3DWorld;
    // Hands changed fields to Bullet: its own (mass, drag, gravity, kinematic) and its colliders'.
    void applySettings();
    // Before a step: follows its object when game code moved it since the last write-back.
    void pullPose();
    // After a step: writes the body's pose to its object (dynamic bodies only).
    void pushPose();
    void rememberPose();
    void leaveWorld();
    void attach(Collider& collider);
    void detach(Collider& collider);
    void rebuild();
    void applySettingsNow();

    std::unique_ptr<detail::NativeBody> native_;
    Physics3DWorld* world_ = nullptr;
};

}  // namespace sc
