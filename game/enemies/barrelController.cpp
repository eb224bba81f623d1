#include "game/enemies/barrelController.h"

#include "game/audio/BreakSound.h"
#include "game/enemies/PieceThrow.h"
#include "game/enemies/PropHealth.h"
#include "game/enemies/PropWreck.h"
#include "game/gameplay/Blast.h"

namespace game {

void barrelController::Reflect(sc::TypeBuilder<barrelController>& t) {
    using C = barrelController;
    t.field("Health", &C::Health)
        .field("barrels", &C::barrels)
        .op("crashCrates", static_cast<void (C::*)()>(&C::crashCrates))
        .op("addRigidBody", &C::addRigidBody);
}

void barrelController::calculateDamage(float strength, bool totalBlast) {
    if (PropHealth::takeHit(Health, strength, totalBlast)) crashCrates(nullptr);
}

void barrelController::crashCrates(sc::SceneObject*) {
    PropWreck::dropFlatBody(gameObject());
    if (PropWreck::scheduleDebris(*this, PropWreck::kBreakDelay))
        BreakSound::play(BreakSound::kSmall, transform().position());
}

void barrelController::addRigidBody() {
    Blast::show(transform().position(), Blast::kProp);
    for (std::size_t k = 0; k < barrels.size(); ++k) {
        if (sc::SceneObject* piece = barrels[k].get()) {
            const PieceThrow th = PieceThrow::barrel(k);
            PropWreck::throwPiece(*piece, th.strength, th.offset);
        }
    }
}

}  // namespace game
