/*
 * Steers the main camera through two fields of the level controller when an object tagged Player
 * enters the trigger: an entry marker sets isCamMoveBack with speed 5, an exit marker clears it
 * with speed 10.
 */
#include "game/gameplay/camBackMoveTrigger.h"

#include "game/gameplay/gamePlayHandler.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/MeshRenderer.h"

namespace game {

void camBackMoveTrigger::Reflect(sc::TypeBuilder<camBackMoveTrigger>& t) {
    t.field("isExitTrigger", &camBackMoveTrigger::isExitTrigger)
        .op("setDefalutCamPos", &camBackMoveTrigger::setDefalutCamPos);
}

void camBackMoveTrigger::Start() {
    // An invisible marker.
    if (auto* mesh = GetComponent<sc::MeshRenderer>()) mesh->setEnabled(false);
}

void camBackMoveTrigger::OnTriggerEnter2D(sc::Collider2D& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (auto* box = GetComponent<sc::BoxCollider2D>()) box->setEnabled(false);  // reacts once
    gamePlayHandler* level = gamePlayHandler::Instance();
    // An entry marker switches its whole object off, even without a level controller; an exit
    // marker only loses its collider.
    if (!isExitTrigger) {
        gameObject().SetActive(false);
        if (level) {
            level->camMoveSpeed = 5;
            level->isCamMoveBack = true;
        }
    } else if (level) {
        level->camMoveSpeed = 10;
        level->isCamMoveBack = false;
    }
}

// Restores the speed alone; isCamMoveBack keeps its value.
void camBackMoveTrigger::setDefalutCamPos() {
    if (gamePlayHandler* level = gamePlayHandler::Instance()) level->camMoveSpeed = 10;
    gameObject().SetActive(false);
}

}  // namespace game
