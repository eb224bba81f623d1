/*
 * Carries a stack from its last hit to flying pieces. calculateDamage starts the break through
 * crashCrates, which drops the flat body and schedules the debris; addRigidBody then shows the
 * blast and throws the pieces.
 */
#include "game/enemies/BreakableStack.h"

#include "game/audio/BreakSound.h"
#include "game/enemies/PropHealth.h"
#include "game/enemies/PropWreck.h"
#include "game/gameplay/Blast.h"

namespace game {

void BreakableStack::calculateDamage(float strength, bool totalBlast) {
    if (PropHealth::takeHit(Health, strength, totalBlast)) crashCrates(nullptr);
}

void BreakableStack::crashCrates(sc::SceneObject*) {
    PropWreck::dropFlatBody(gameObject());
    // The sound depends on scheduleDebris returning true.
    if (PropWreck::scheduleDebris(*this, PropWreck::kBreakDelay))
        BreakSound::play(BreakSound::kSmall, transform().position());
}

void BreakableStack::addRigidBody() {
    Blast::show(transform().position(), Blast::kProp);
    const std::vector<sc::Ref<sc::SceneObject>>& list = pieces();
    // Empty entries are skipped but keep their index, so throwOf(k) still matches piece k.
    for (std::size_t k = 0; k < list.size(); ++k) {
        if (sc::SceneObject* piece = list[k].get()) {
            const PieceThrow th = throwOf(k);
            PropWreck::throwPiece(*piece, th.strength, th.offset);
        }
    }
}

}  // namespace game
