#pragma once
// Position, rotation and scale of a scene object relative to its parent, and the hierarchy.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/PoolAllocator.h"

namespace sc {

class SceneObject;

class Transform {
  public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& gameObject() const { return owner_; }

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
    void setLocalPosition(const Vec3& p);
    void setLocalRotation(const Quat& q);
    void setLocalScale(const Vec3& s);
    void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(quatFromEuler(degrees)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    Vec3 lossyScale() const;
    void setPosition(const Vec3& p);
    void setRotation(const Quat& q);
    void setEulerAngles(const Vec3& degrees) { setRotation(quatFromEuler(degrees)); }
    // Sets world position and rotation in one go (what a physics body writes back).
    void setPositionAndRotation(const Vec3& p, const Quat& q);

    Mat4 localToWorld() const;
    Mat4 worldToLocal() const;

    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }

    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 TransformDirection(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 InverseTransformDirection(const Vec3& world) const;

    // Turns +z towards the point, keeping +y as close to `worldUp` as possible.
    void LookAt(const Vec3& worldPoint, const Vec3& worldUp = Vec3(0, 1, 0));
    void Translate(const Vec3& delta) { setPosition(position() + delta); }
    void Rotate(const Vec3& eulerDegrees) { setLocalRotation(localRotation_ * quatFromEuler(eulerDegrees)); }

    SceneObject* parent() const;
    // With worldPositionStays the object keeps its world pose under the new parent.
    void SetParent(SceneObject* newParent, bool worldPositionStays = true);
    int childCount() const;
    SceneObject* GetChild(int index) const;
    // A child path such as "Body/FirePoint1"; nullptr when any step is missing.
    SceneObject* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();

    // Grows whenever this transform or any ancestor is written, so a physics body can tell
    // that game code moved its object since the body last wrote it.
    std::uint64_t worldVersion() const;

  private:
    friend class Runtime;

    void touch();
    // The remembered world matrix, brought up to date along the chain in one pass; `version`
    // receives the chain's worldVersion().
    const Mat4& world(std::uint64_t& version) const;
    const Quat& worldRotation(std::uint64_t& version) const;
    const Vec3& worldScale(std::uint64_t& version) const;
    PooledVector<std::unique_ptr<SceneObject>>& siblings() const;

    SceneObject& owner_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    std::uint64_t version_ = 0;
    // The world pose as of worldVersion() == worldAt_: a chain that nothing wrote is not
    // composed again (renderers, UI placement and physics ask for it many times a frame).
    static constexpr std::uint64_t kNever = ~std::uint64_t{0};
    mutable Mat4 world_{1.0f};
    mutable Mat4 inverseWorld_{1.0f};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable Vec3 worldScale_{1, 1, 1};
    mutable std::uint64_t worldAt_ = kNever;
    mutable std::uint64_t inverseWorldAt_ = kNever;
    mutable std::uint64_t worldRotationAt_ = kNever;
    mutable std::uint64_t worldScaleAt_ = kNever;
    static constexpr std::uint64_t kUnnumbered = ~std::uint64_t{0};
    std::uint64_t order_ = kUnnumbered;  // place in the runtime's hierarchy order (Runtime::ensureOrder)
};

}  // namespace sc
