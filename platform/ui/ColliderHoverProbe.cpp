/*
 * Goes through the 2D world's colliders and keeps the closest one whose shape contains the point
 * where the ray meets its object's z plane. The cheap rejections come first and the shape test
 * last, and a tie in distance is settled by comparing the two objects' chains of ancestors.
 */
#include "platform/ui/ColliderHoverProbe.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Runtime.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics2d/Physics2DWorld.h"

namespace sc {

namespace {

// Root first, `object` last.
void ancestry(const SceneObject& object, std::vector<const SceneObject*>& chain) {
    chain.clear();
    for (const SceneObject* o = &object; o; o = o->parent())
        chain.push_back(o);
    std::reverse(chain.begin(), chain.end());
}

}  // namespace

// Skips the ancestors both share and compares sibling indices where the chains part. For root, A,
// X against root, B they part at index 1, so A and B decide and X plays no role.
bool ColliderHoverProbe::hierarchyBefore(const SceneObject& a, const SceneObject& b) {
    ancestry(a, chainA_);
    ancestry(b, chainB_);
    std::size_t i = 0;
    while (i < chainA_.size() && i < chainB_.size() && chainA_[i] == chainB_[i])
        ++i;
    if (i == chainA_.size()) return true;  // a holds b
    if (i == chainB_.size()) return false;
    return chainA_[i]->transform().GetSiblingIndex() < chainB_[i]->transform().GetSiblingIndex();
}

SceneObject* ColliderHoverProbe::operator()(const CameraRay& ray) {
    // A ray almost parallel to the z planes would be divided by nearly zero below.
    if (!Runtime::exists() || std::fabs(ray.direction.z) < 1e-6f) return nullptr;
    Runtime& runtime = Runtime::current();
    const Physics2DWorld* world = runtime.subsystem<Physics2DWorld>();
    if (!world) return nullptr;  // no collider was ever enabled
    const int ignored = runtime.project().layerIndex("Ignore Raycast");
    const bool triggers = Physics2D::queriesHitTriggers();
    SceneObject* best = nullptr;
    float nearest = std::numeric_limits<float>::max();
    for (Collider2D* c : world->colliders()) {
        if (!c->isActiveAndEnabled() || !c->hasShapes() || (c->isTrigger() && !triggers)) continue;
        SceneObject& object = c->gameObject();
        if (ignored >= 0 && object.layer() == ignored) continue;
        const float t = (object.transform().position().z - ray.origin.z) / ray.direction.z;
        // t counts in lengths of ray.direction, the same for each collider, so values compare
        // directly; a negative one lies behind the origin.
        if (t < 0.0f || t > nearest) continue;
        // Another collider of the same object cannot change the answer, and hierarchyBefore needs
        // two different objects.
        if (t == nearest && (&object == best || !hierarchyBefore(object, *best))) continue;
        const Vec3 p = ray.origin + ray.direction * t;
        if (!c->OverlapPoint(Vec2(p.x, p.y))) continue;
        nearest = t;
        best = &object;
    }
    return best;
}

}  // namespace sc
