#pragma once
// Base of the 3D colliders. A collider moves with the nearest Rigidbody on its own object or an
// ancestor (it becomes one part of that body's compound shape); without one it is static. Its
// shape is scaled by its object's world scale.
#include <memory>

#include "platform/core/Component.h"
#include "platform/physics3d/ColliderShape.h"

namespace sc {

class Physics3DWorld;
class Rigidbody;
namespace detail {
struct NativeCollider;
}

class Collider : public Component {
  public:
    Collider();
    ~Collider() override;

    // The body this collider moves with; nullptr when it is static (or not in the world).
    Rigidbody* attachedRigidbody() const;

    // The fields that decide a shape, so the world can tell when game code changed them.
    struct ShapeFields {
        Vec3 a{0, 0, 0};
        Vec3 b{0, 0, 0};
        bool operator==(const ShapeFields&) const = default;
    };

    void OnEnable() final;
    void OnDisable() final;

    // Module internals: the Bullet side, empty while the collider is not in the world.
    detail::NativeCollider* native() const { return native_.get(); }

  protected:
    virtual ShapeFields shapeFields() const = 0;
    // `scale` is the object's world scale; `forBody` is true when the collider moves with a body.
    virtual void describe(ColliderShape& out, const Vec3& scale, bool forBody) const = 0;

  private:
    friend class Rigidbody;
    friend class Physics3DWorld;
    // True when its fields, scale or owning body changed since its shape was built.
    bool stale() const;
    // Takes a stale collider out of its body or its static slot and puts it back with a new
    // shape; places a moved static collider anew.
    void refresh();
    // After a write-back: what its body wrote is no change of home or scale.
    void rememberPose();
    // Leaves the world at once (switched off, destroyed, or marked for destruction).
    void leaveWorld();
    Rigidbody* findBody() const;
    void home();
    void leaveHome();
    void buildShape(bool forBody);
    void placeStatic();

    std::unique_ptr<detail::NativeCollider> native_;
    Physics3DWorld* world_ = nullptr;
};

}  // namespace sc
