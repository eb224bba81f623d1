/*
 * Connects a collider's settings to its Box2D fixtures, which Physics2DWorld is asked to attach,
 * rebuild and detach. The numeric setters keep the old value when accepts() refuses the new one.
 * How far a change reaches depends on its kind: offset and trigger rebuild the shapes, friction
 * and bounciness are written to the present fixtures, and density has the body refresh its mass.
 */
#include "platform/physics2d/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/core/Runtime.h"
#include "platform/physics2d/Physics2DWorld.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace sc {

void Collider2D::OnEnable() {
    world_ = &Physics2DWorld::of(gameObject().runtime());
    world_->attachCollider(*this);
}

void Collider2D::OnDisable() {
    if (world_) world_->detachCollider(*this);
}

// world_ is null until the first OnEnable(), so a collider that was never enabled has nothing to
// detach.
void Collider2D::OnDestroy() {
    if (world_) world_->detachCollider(*this);
}

void Collider2D::shapeChanged() {
    // Outside the world the new value just stays in its field; there are no shapes to rebuild.
    if (world_ && slot_ >= 0) world_->rebuildCollider(*this);
}

void Collider2D::setOffset(Vec2 offset) {
    if (!accepts("offset", -Limits2D::kWorldExtent, Limits2D::kWorldExtent, {offset.x, offset.y})) return;
    offset_ = offset;
    shapeChanged();
}

void Collider2D::setIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    shapeChanged();  // a trigger carries no mass, so the body's mass spreads anew
}

void Collider2D::setFriction(float friction) {
    if (!accepts("friction", 0, Limits2D::kMaxFriction, {friction})) return;
    friction_ = friction;
    for (b2Fixture* f : fixtures_)
        f->SetFriction(friction);
}

void Collider2D::setBounciness(float bounciness) {
    if (!accepts("bounciness", 0, Limits2D::kMaxFriction, {bounciness})) return;
    bounciness_ = bounciness;
    for (b2Fixture* f : fixtures_)
        f->SetRestitution(bounciness);
}

bool Collider2D::accepts(std::string_view what, float min, float max, std::initializer_list<float> values) {
    return refusal_.accepts(gameObject().path(), what, min, max, values);
}

void Collider2D::setDensity(float density) {
    if (!accepts("density", 0, Limits2D::kMaxMass, {density})) return;
    density_ = density;
    // A static collider has no Rigidbody2D whose mass could be shared out.
    if (body_) body_->refreshMass();
}

Bounds2D Collider2D::bounds() const {
    if (fixtures_.empty()) {
        const Vec3 p = transform().position();
        return {{p.x, p.y}, {p.x, p.y}};
    }
    // Starts inside out, with min above max, so the first piece's box replaces both corners.
    Bounds2D box{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (b2Fixture* f : fixtures_) {
        const b2Shape* shape = f->GetShape();
        // A Box2D shape can have several children, each with its own box.
        for (int child = 0; child < shape->GetChildCount(); ++child) {
            b2AABB piece;
            shape->ComputeAABB(&piece, f->GetBody()->GetTransform(), child);
            box.min = glm::min(box.min, Vec2(piece.lowerBound.x, piece.lowerBound.y));
            box.max = glm::max(box.max, Vec2(piece.upperBound.x, piece.upperBound.y));
        }
    }
    return box;
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    const b2Vec2 p(worldPoint.x, worldPoint.y);
    return std::any_of(fixtures_.begin(), fixtures_.end(),
                       [&](const b2Fixture* f) { return f->TestPoint(p); });
}

}  // namespace sc
