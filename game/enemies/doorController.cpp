/*
 * Takes damage for a door and, once its health is spent, breaks it in two stages. crashDoor
 * removes it from 2D play and schedules the debris stage, and addRigidBody then shows the blast
 * and throws the door as a 3D body.
 */
#include "game/enemies/doorController.h"

#include "game/audio/BreakSound.h"
#include "game/enemies/PropHealth.h"
#include "game/enemies/PropWreck.h"
#include "game/gameplay/Blast.h"
#include "game/gameplay/DebrisFlight.h"
#include "platform/physics3d/BoxCollider.h"
#include "platform/physics3d/Rigidbody.h"

namespace game {

namespace {
constexpr float kThrowStrength = 1500;
const sc::Vec3 kThrowOffset{-5, -1, -2.5f};  // world units from the door to the explosion centre
}  // namespace

void doorController::Reflect(sc::TypeBuilder<doorController>& t) {
    using C = doorController;
    t.field("Health", &C::Health)
        .field("center", &C::center)
        .field("size", &C::size)
        .op("crashDoor", static_cast<void (C::*)()>(&C::crashDoor))
        .op("addRigidBody", &C::addRigidBody);
}

void doorController::calculateDamage(float strength, bool totalBlast) {
    if (PropHealth::takeHit(Health, strength, totalBlast)) crashDoor(nullptr);
}

void doorController::crashDoor(sc::SceneObject*) {
    PropWreck::dropFlatBody(gameObject());
    // The sound depends on the result of scheduling, so a break that schedules nothing stays
    // silent.
    if (PropWreck::scheduleDebris(*this, PropWreck::kBreakDelay))
        BreakSound::play(BreakSound::kMedium, transform().position());
}

void doorController::addRigidBody() {
    const sc::Vec3 at = transform().position();
    Blast::show(at, Blast::kProp);
    auto* box = gameObject().AddComponent<sc::BoxCollider>();
    box->center = center;
    box->size = size;
    auto* body = gameObject().AddComponent<sc::Rigidbody>();
    // For a door at (10, 2, 0) the explosion centre is (5, 1, -2.5): left of the door, below it
    // and at lower z.
    DebrisFlight::throwBody(*body, kThrowStrength, at + kThrowOffset, PropWreck::kBlastRadius);
}

}  // namespace game
