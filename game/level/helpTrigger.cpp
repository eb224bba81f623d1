/*
 * Turns the player's first entry into a zone, while hints are enabled, into one call of the hint
 * controller's zoneReached.
 */
#include "game/level/helpTrigger.h"

#include "game/gameplay/gamePlayHandler.h"
#include "game/level/LevelTrigger.h"
#include "game/level/helpController.h"
#include "platform/physics2d/Collider2D.h"

namespace game {

void helpTrigger::Start() {
    LevelTrigger::hideMarker(gameObject());
}

void helpTrigger::OnTriggerEnter2D(sc::Collider2D& other) {
    if (!gamePlayHandler::showHelp || !other.gameObject().CompareTag("Player")) return;
    // Done before the controller is looked up, so the zone is spent even when there is none.
    gameObject().SetActive(false);
    if (helpController* hints = helpController::Instance()) hints->zoneReached();
}

}  // namespace game
