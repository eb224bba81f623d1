/*
 * Strips a prop's 2D physics at the break and gives its pieces 3D bodies later; scheduleDebris
 * links the two phases by invoking the prop's own addRigidBody.
 */
#include "game/enemies/PropWreck.h"

#include "game/gameplay/DebrisFlight.h"
#include "game/gameplay/gamePlayHandler.h"
#include "platform/core/Runtime.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics3d/BoxCollider.h"
#include "platform/physics3d/Rigidbody.h"

namespace game {

void PropWreck::dropFlatBody(sc::SceneObject& prop) {
    sc::Destroy(prop.GetComponent<sc::BoxCollider2D>());
    sc::Destroy(prop.GetComponent<sc::Rigidbody2D>());
}

bool PropWreck::scheduleDebris(sc::Component& prop, float delay) {
    // The pending call itself marks a break in progress.
    if (prop.IsInvoking("addRigidBody")) return false;
    prop.Invoke("addRigidBody", delay);
    return true;
}

sc::Rigidbody& PropWreck::makeDebris(sc::SceneObject& piece) {
    piece.AddComponent<sc::BoxCollider>();
    return *piece.AddComponent<sc::Rigidbody>();
}

void PropWreck::throwPiece(sc::SceneObject& piece, float strength, const sc::Vec3& offset) {
    // A piece at (10, 2, 0) with offset (-3, -5, -2.5) is pushed from (7, -3, -2.5).
    DebrisFlight::throwBody(makeDebris(piece), strength, piece.transform().position() + offset, kBlastRadius);
}

}  // namespace game
