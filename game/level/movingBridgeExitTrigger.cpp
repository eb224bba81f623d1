/*
 * Releases the truck when it enters, then deactivates the trigger's object; contact with anything
 * else leaves the trigger armed.
 */
#include "game/level/movingBridgeExitTrigger.h"

#include "game/level/LevelTrigger.h"
#include "platform/physics2d/Collider2D.h"

namespace game {

void movingBridgeExitTrigger::Start() {
    LevelTrigger::hideMarker(gameObject());
}

void movingBridgeExitTrigger::OnTriggerEnter2D(sc::Collider2D& other) {
    if (!LevelTrigger::isPlayer(other.gameObject())) return;
    LevelTrigger::letGoOfTruck();
    gameObject().SetActive(false);
}

}  // namespace game
