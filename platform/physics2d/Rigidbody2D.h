#pragma once
// A 2D rigid body: it drives its object's x, y and z rotation (world units are metres, angles
// degrees). The body starts at its object's world pose; writing the object's transform later
// teleports it. Colliders on this object and its children (down to the next Rigidbody2D) are
// its shapes; its mass is fixed and shared out by their densities.
//
// Box2D 2.4 moves a body at most 2 units per step (b2_maxTranslation), which caps speed at
// 100 units/s with the 0.02 s step; fast shots therefore move by position, not by physics.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/physics2d/Limits2D.h"

class b2Body;

namespace sc {

class Physics2DWorld;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

class Rigidbody2D : public Component {
  public:
    static void Reflect(TypeBuilder<Rigidbody2D>& t);

    RigidbodyType2D bodyType() const { return bodyType_; }
    void setBodyType(RigidbodyType2D type);
    float mass() const { return mass_; }  // kg
    void setMass(float kg);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    // Linear damping, 1/s.
    float drag() const { return drag_; }
    void setDrag(float drag);
    // Angular damping, 1/s.
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);
    // Continuous collision against other moving bodies too, not only static ones.
    bool isBullet() const { return bullet_; }
    void setBullet(bool bullet);

    Vec2 velocity() const;  // units/s
    void setVelocity(Vec2 velocity);
    // The velocity as the last physics step began, before its contacts were solved (units/s):
    // the speed of an impact for a collision callback, which runs after the step.
    Vec2 velocityBeforeStep() const { return velocityBeforeStep_; }
    float angularVelocity() const;  // degrees/s, counterclockwise
    void setAngularVelocity(float degreesPerSecond);
    // The body's origin: its object's world (x, y) after the last step.
    Vec2 position() const;
    float rotation() const;  // degrees
    Vec2 worldCenterOfMass() const;

    // Forces act during the next physics step only, then are cleared.
    void AddForce(Vec2 force);  // N, at the centre of mass
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint);
    void AddTorque(float torque);  // N·m, positive counterclockwise
    // A kinematic body travels there during the next step (pushing what it meets); other bodies
    // are placed there at the start of it.
    void MovePosition(Vec2 position);
    void MoveRotation(float degrees);

    bool IsSleeping() const;
    bool IsAwake() const;
    void WakeUp();
    void Sleep();
    // Whether the body is in the world now (from OnEnable until destroyed).
    bool isSimulated() const { return body_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class Physics2DWorld;
    friend class WheelJoint2D;
    friend class Collider2D;

    b2Body* createBody(Physics2DWorld& world);
    // Sets the engine's mass, centre and inertia from the attached shapes (sensors excluded).
    void refreshMass();

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1;
    float gravityScale_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    bool bullet_ = false;
    // Whether game code's values lie in min .. max, which Box2D takes (one error line if not).
    bool accepts(std::string_view what, float min, float max, std::initializer_list<float> values);
    Refusal2D refusal_;
    bool ranAway_ = false;       // its pose went beyond float range once: logged, not again
    Vec2 velocity_{0, 0};        // held until the body exists
    float angularVelocity_ = 0;  // degrees/s, held until the body exists

    // Kept by the world.
    Physics2DWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    std::uint64_t seenVersion_ = 0;
    std::uint64_t serial_ = 0;
    int slot_ = -1;
    bool moving_ = false;
    bool turning_ = false;
    bool inFlight_ = false;      // travelling to a MovePosition/MoveRotation target during this step
    bool asleepBefore_ = false;  // asleep when this step began: asleep after it too, it did not move
    Vec2 moveTarget_{0, 0};
    float turnTarget_ = 0;  // degrees
    Vec2 heldVelocity_{0, 0};
    Vec2 velocityBeforeStep_{0, 0};
    float heldAngularVelocity_ = 0;
};

}  // namespace sc
