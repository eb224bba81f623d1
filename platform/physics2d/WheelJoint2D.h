#pragma once
// A wheel on a sprung axle: joins this object's Rigidbody2D to `connectedBody`, which keeps
// turning freely (or by the motor) and slides along the suspension axis against the spring.
// The joint is made as soon as both bodies are in the world.
#include "platform/core/Component.h"
#include "platform/physics2d/JointMotor2D.h"
#include "platform/physics2d/JointSuspension2D.h"

class b2Joint;

namespace sc {

class Physics2DWorld;
class Rigidbody2D;

class WheelJoint2D : public Component {
  public:
    static void Reflect(TypeBuilder<WheelJoint2D>& t);

    Rigidbody2D* attachedRigidbody() const;
    Rigidbody2D* connectedBody() const { return connectedBody_.get(); }
    void setConnectedBody(Rigidbody2D* body);
    // In this object's local frame.
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 anchor);
    // In the connected body's object's local frame; taken from `anchor` when the joint is made
    // while autoConfigureConnectedAnchor is on.
    Vec2 connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(Vec2 anchor);
    bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
    void setAutoConfigureConnectedAnchor(bool on) { autoConfigureConnectedAnchor_ = on; }
    const JointSuspension2D& suspension() const { return suspension_; }
    void setSuspension(const JointSuspension2D& suspension);
    bool useMotor() const { return useMotor_; }
    void setUseMotor(bool on);
    const JointMotor2D& motor() const { return motor_; }
    void setMotor(const JointMotor2D& motor);
    // Whether the two joined bodies collide with each other.
    bool enableCollision() const { return enableCollision_; }

    bool isConnected() const { return joint_ != nullptr; }
    float jointSpeed() const;        // degrees/s of the wheel relative to the body
    float jointTranslation() const;  // units along the suspension axis

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class Physics2DWorld;

    bool tryConnect();
    void disconnect();
    void rebuild();

    Ref<Rigidbody2D> connectedBody_;
    Vec2 anchor_{0, 0};
    Vec2 connectedAnchor_{0, 0};
    bool autoConfigureConnectedAnchor_ = true;
    JointSuspension2D suspension_;
    bool useMotor_ = false;
    JointMotor2D motor_;
    bool enableCollision_ = false;

    // Kept by the world.
    Physics2DWorld* world_ = nullptr;
    b2Joint* joint_ = nullptr;
    int slot_ = -1;
};

}  // namespace sc
