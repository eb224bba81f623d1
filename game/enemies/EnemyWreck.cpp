/*
 * Takes a broken enemy out of the 2D world and turns it into loose 3D bodies. The 2D box has to be
 * measured with boxSizeOf before dropBody2D destroys it, as makeDebris needs that size. makeDebris
 * must also come before explode, which moves only objects that have a 3D Rigidbody.
 */
#include "game/enemies/EnemyWreck.h"

#include <algorithm>

#include "game/gameplay/DebrisFlight.h"
#include "game/gameplay/gamePlayHandler.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics2d/WheelJoint2D.h"
#include "platform/physics3d/BoxCollider.h"
#include "platform/physics3d/MeshCollider.h"
#include "platform/physics3d/Physics.h"
#include "platform/physics3d/Rigidbody.h"
#include "platform/physics3d/SphereCollider.h"

namespace game {

void EnemyWreck::dropBody2D(sc::SceneObject& object) {
    if (auto* box = object.GetComponent<sc::BoxCollider2D>()) sc::Destroy(box);
    if (auto* body = object.GetComponent<sc::Rigidbody2D>()) sc::Destroy(body);
}

// The first two, read straight off the object: a list of them would cost a heap block per crash.
void EnemyWreck::dropWheelJoints(sc::SceneObject& object) {
    int dropped = 0;
    for (std::size_t i = 0; i < object.componentCount() && dropped < 2; ++i) {
        auto* joint = dynamic_cast<sc::WheelJoint2D*>(&object.componentAt(i));
        // A joint already being destroyed can still be in the list; skipping it keeps it from
        // using up one of the two. Of three joints with the first on its way out, the second and
        // third go.
        if (joint && !joint->isDestroying()) {
            sc::Destroy(joint);
            ++dropped;
        }
    }
}

void EnemyWreck::dropWheel2D(sc::SceneObject* wheel) {
    if (!wheel) return;
    if (auto* circle = wheel->GetComponent<sc::CircleCollider2D>()) sc::Destroy(circle);
    if (auto* body = wheel->GetComponent<sc::Rigidbody2D>()) sc::Destroy(body);
}

sc::Vec3 EnemyWreck::boxSizeOf(const sc::SceneObject& object) {
    const auto* box = object.GetComponent<sc::BoxCollider2D>();
    if (!box) return sc::Vec3(1, 1, 1);
    const sc::Vec2 size = box->size();
    // The depth has a floor of 0.1, so a flat box of 3 by 0.05 becomes 3 by 0.05 by 0.1.
    return sc::Vec3(size.x, size.y, std::max(size.y, 0.1f));
}

void EnemyWreck::makeDebris(sc::SceneObject& body, sc::SceneObject* obstacle, const sc::Vec3& boxSize,
                            const std::vector<sc::Ref<sc::SceneObject>>& wheels) {
    if (obstacle) obstacle->AddComponent<sc::MeshCollider>();
    body.AddComponent<sc::BoxCollider>()->size = boxSize;
    body.AddComponent<sc::Rigidbody>()->mass = 1;
    for (const sc::Ref<sc::SceneObject>& wheel : wheels) {
        if (!wheel) continue;
        auto* wheelBody = wheel->AddComponent<sc::Rigidbody>();
        wheel->AddComponent<sc::SphereCollider>();
        wheelBody->mass = sc::Random::Range(0.6f, 1.0f);
    }
}

// The search is centred on `around`, but the push comes from `around + offset`, with the wider
// kBlastRadius handed to the throw.
int EnemyWreck::explode(const sc::Vec3& around, sc::LayerMask mask, float strength, const sc::Vec3& offset) {
    std::vector<sc::Collider*> near;
    sc::Physics::OverlapSphere(around, kQueryRadius, mask, near);
    for (sc::Collider* collider : near) {
        if (auto* target = collider->GetComponent<sc::Rigidbody>())
            DebrisFlight::throwBody(*target, strength, around + offset, kBlastRadius);
    }
    // Colliders without a Rigidbody count too: five found, two of them with one, returns 5.
    return static_cast<int>(near.size());
}

}  // namespace game
