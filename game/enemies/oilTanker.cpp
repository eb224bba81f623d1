/*
 * A hit goes to PropHealth::takeHit, and a true result starts a break in two stages. crashTanker
 * counts the kill and drops the flat body at once, then addRigidBody gives the same object a 3D
 * box and body and throws it. The pause between them is kBreakDelay.
 */
#include "game/enemies/oilTanker.h"

#include "game/audio/BreakSound.h"
#include "game/enemies/PropHealth.h"
#include "game/enemies/PropWreck.h"
#include "game/gameplay/Blast.h"
#include "game/gameplay/DebrisFlight.h"
#include "game/progress/EnemyTally.h"
#include "platform/physics3d/BoxCollider.h"
#include "platform/physics3d/Rigidbody.h"

namespace game {

namespace {
constexpr float kBreakDelay = 0.2f;  // s: the tanker bursts later than the other props
constexpr float kThrowStrength = 1200;
// The centre lies left of and below the tanker, so the push goes right and up. A tanker at (20, 3,
// 0) is thrown from (15, 2, -5).
const sc::Vec3 kThrowOffset{-5, -1, -5};  // world units from the tanker to the explosion centre
constexpr float kWreckDrag = 0.6f;        // 1/s
}  // namespace

void oilTanker::Reflect(sc::TypeBuilder<oilTanker>& t) {
    using C = oilTanker;
    // crashTanker has two overloads, so the cast is needed to name the one without a parameter.
    t.field("m_TankMask", &C::m_TankMask)
        .field("center", &C::center)
        .field("size", &C::size)
        .field("Health", &C::Health)
        .field("maxHealth", &C::maxHealth)
        .op("crashTanker", static_cast<void (C::*)()>(&C::crashTanker))
        .op("addRigidBody", &C::addRigidBody);
}

void oilTanker::calculateDamage(float strength, bool totalBlast) {
    if (PropHealth::takeHit(Health, strength, totalBlast)) crashTanker(nullptr);
}

void oilTanker::crashTanker(sc::SceneObject*) {
    EnemyTally::destroyed(type().name);
    PropWreck::dropFlatBody(gameObject());
    // The sound depends on the result: when no debris is scheduled, the break stays silent.
    if (PropWreck::scheduleDebris(*this, kBreakDelay))
        BreakSound::play(BreakSound::kLarge, transform().position());
}

void oilTanker::addRigidBody() {
    Blast::show(transform().position(), Blast::kVehicle);
    auto* box = gameObject().AddComponent<sc::BoxCollider>();
    box->center = center;
    box->size = size;
    auto* body = gameObject().AddComponent<sc::Rigidbody>();
    body->drag = kWreckDrag;
    DebrisFlight::throwBody(*body, kThrowStrength, transform().position() + kThrowOffset,
                            PropWreck::kBlastRadius);
}

}  // namespace game
