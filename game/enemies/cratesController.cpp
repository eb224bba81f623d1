#include "game/enemies/cratesController.h"

#include "game/audio/BreakSound.h"
#include "game/enemies/PieceThrow.h"
#include "game/enemies/PropHealth.h"
#include "game/enemies/PropWreck.h"
#include "game/gameplay/Blast.h"

namespace game {

void cratesController::Reflect(sc::TypeBuilder<cratesController>& t) {
    using C = cratesController;
    t.field("Health", &C::Health)
        .field("crates", &C::crates)
        .op("crashCrates", static_cast<void (C::*)()>(&C::crashCrates))
        .op("addRigidBody", &C::addRigidBody);
}

void cratesController::calculateDamage(float strength, bool totalBlast) {
    if (PropHealth::takeHit(Health, strength, totalBlast)) crashCrates(nullptr);
}

void cratesController::crashCrates(sc::SceneObject*) {
    PropWreck::dropFlatBody(gameObject());
    if (PropWreck::scheduleDebris(*this, PropWreck::kBreakDelay))
        BreakSound::play(BreakSound::kSmall, transform().position());
}

void cratesController::addRigidBody() {
    Blast::show(transform().position(), Blast::kProp);
    for (std::size_t k = 0; k < crates.size(); ++k) {
        if (sc::SceneObject* piece = crates[k].get()) {
            const PieceThrow th = PieceThrow::crate(k);
            PropWreck::throwPiece(*piece, th.strength, th.offset);
        }
    }
}

}  // namespace game
