/*
 * Schedules its object's removal once, DespawnDelay seconds after Start.
 */
#include "game/gameplay/VfxDespawn.h"

#include "platform/core/Runtime.h"

namespace game {

void VfxDespawn::Start() {
    sc::Destroy(&gameObject(), DespawnDelay);
}

}  // namespace game
