#pragma once
// Base of the 2D colliders. A collider's shapes sit on the nearest Rigidbody2D in its own object
// or its parents; a collider with no body above it is a static shape on a body of its own.
// Switching a collider off or destroying it removes its shapes at once.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics2d/Bounds2D.h"
#include "platform/physics2d/Limits2D.h"

class b2Body;
class b2Fixture;

namespace sc {

class Physics2DWorld;
class Rigidbody2D;

class Collider2D : public Component {
  public:
    // One convex piece of a collider's outline, in its object's local frame (offset applied,
    // scale not yet): what the world turns into engine shapes.
    struct Piece {
        enum class Kind { Circle, Polygon, Segment };
        Kind kind = Kind::Polygon;
        std::array<Vec2, 8> points{};  // Polygon: convex outline; Segment: both ends; Circle: centre
        int count = 0;
        float radius = 0;  // Circle
    };

    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    // A trigger reports overlaps (OnTriggerEnter2D) and pushes nothing.
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);
    float friction() const { return friction_; }
    void setFriction(float friction);
    // Restitution, 0 (no bounce) to 1.
    float bounciness() const { return bounciness_; }
    void setBounciness(float bounciness);
    // Relative weight of this collider within its body's mass (the body's mass is fixed).
    float density() const { return density_; }
    void setDensity(float density);

    // The body this collider's shapes are on; null for a static collider.
    Rigidbody2D* attachedRigidbody() const { return body_; }
    // World bounds of the shapes; empty at the object's position when there are none.
    Bounds2D bounds() const;
    bool OverlapPoint(Vec2 worldPoint) const;
    // Whether the collider has shapes in the world now.
    bool hasShapes() const { return !fixtures_.empty(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  protected:
    virtual void collectPieces(std::vector<Piece>& out) const = 0;
    // Whether game code's values lie in min .. max, which Box2D takes (one error line if not).
    bool accepts(std::string_view what, float min, float max, std::initializer_list<float> values);
    // The outline changed: rebuild the shapes if they are in the world.
    void shapeChanged();

    // The fields every collider shares, for the subclasses' Reflect.
    template <class T>
    static void reflectCommon(TypeBuilder<T>& t) {
        t.field("offset", &Collider2D::offset_)
            .within(-Limits2D::kWorldExtent, Limits2D::kWorldExtent)
            .field("isTrigger", &Collider2D::isTrigger_)
            .field("friction", &Collider2D::friction_)
            .within(0, Limits2D::kMaxFriction)
            .field("bounciness", &Collider2D::bounciness_)
            .within(0, Limits2D::kMaxFriction)
            .field("density", &Collider2D::density_)
            .within(0, Limits2D::kMaxMass);
    }

  private:
    friend class Physics2DWorld;
    friend class Physics2D;

    Refusal2D refusal_;
    Vec2 offset_{0, 0};
    bool isTrigger_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0;
    float density_ = 1;

    // Kept by the world.
    Physics2DWorld* world_ = nullptr;
    Rigidbody2D* body_ = nullptr;  // null: the shapes are on ownBody_
    b2Body* ownBody_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    std::uint32_t epoch_ = 0;   // grows whenever the shapes leave; queued contacts compare it
    std::uint64_t serial_ = 0;  // order of first registration: the order of overlap results
    std::uint64_t seenVersion_ = 0;
    Vec2 placedAt_{0, 0};  // pose in the body's frame (or world, for ownBody_) the shapes were built for
    float placedAngle_ = 0;
    Vec2 placedScale_{1, 1};
    int slot_ = -1;
};

}  // namespace sc
