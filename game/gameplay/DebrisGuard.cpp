/*
 * Builds a 3D box from the truck's 2D collider and hangs it under the truck as a child object. The
 * component on that child then watches the level and destroys the child on a crash.
 */
#include "game/gameplay/DebrisGuard.h"

#include <algorithm>

#include "game/gameplay/gamePlayHandler.h"
#include "platform/core/Runtime.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/physics3d/BoxCollider.h"
#include "platform/physics3d/Rigidbody.h"

namespace game {

void DebrisGuard::attach(sc::SceneObject& truck) {
    sc::Vec2 low(0), high(0);
    if (const auto* polygon = truck.GetComponent<sc::PolygonCollider2D>();
        polygon && !polygon->points().empty()) {
        low = high = polygon->points().front();
        for (const sc::Vec2& p : polygon->points()) {
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
        // The points are relative to the collider's offset, so it is added once, after the
        // extremes are known.
        low += polygon->offset();
        high += polygon->offset();
    } else if (const auto* box = truck.GetComponent<sc::BoxCollider2D>()) {
        low = box->offset() - box->size() / 2.0f;
        high = box->offset() + box->size() / 2.0f;
    } else {
        // Without either collider there is no outline, and the truck gets no guard.
        return;
    }
    sc::SceneObject* guard = sc::Runtime::current().createObject("DebrisGuard", &truck);
    // Inactive until the box has its size and the body is kinematic, so the parts go live
    // together.
    guard->SetActive(false);
    auto* shape = guard->AddComponent<sc::BoxCollider>();
    shape->center = sc::Vec3((low + high) / 2.0f, 0);
    shape->size = sc::Vec3(high - low, kDepth);
    guard->AddComponent<sc::Rigidbody>()->isKinematic = true;
    guard->AddComponent<DebrisGuard>();
    guard->SetActive(true);
}

void DebrisGuard::FixedUpdate() {
    const gamePlayHandler* level = gamePlayHandler::Instance();
    if (level && level->isCrashed) sc::Destroy(&gameObject());
}

}  // namespace game
