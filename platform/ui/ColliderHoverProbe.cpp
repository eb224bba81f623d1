#include "platform/ui/ColliderHoverProbe.h"

#include <cmath>
#include <limits>

#include "platform/core/Runtime.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"

namespace sc {

SceneObject* ColliderHoverProbe::operator()(const CameraRay& ray) {
    if (!Runtime::exists() || std::fabs(ray.direction.z) < 1e-6f) return nullptr;
    Runtime& runtime = Runtime::current();
    const int ignored = runtime.project().layerIndex("Ignore Raycast");
    const bool triggers = Physics2D::queriesHitTriggers();
    colliders_.clear();
    runtime.FindObjectsOfType(colliders_);
    SceneObject* best = nullptr;
    float nearest = std::numeric_limits<float>::max();
    for (Collider2D* c : colliders_) {
        if (!c->isActiveAndEnabled() || !c->hasShapes() || (c->isTrigger() && !triggers)) continue;
        SceneObject& object = c->gameObject();
        if (ignored >= 0 && object.layer() == ignored) continue;
        const float t = (object.transform().position().z - ray.origin.z) / ray.direction.z;
        if (t < 0.0f || t >= nearest) continue;
        const Vec3 p = ray.origin + ray.direction * t;
        if (!c->OverlapPoint(Vec2(p.x, p.y))) continue;
        nearest = t;
        best = &object;
    }
    return best;
}

}  // namespace sc
