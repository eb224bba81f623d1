/*
 * Turns the contact of an object tagged "Player" into one flag on the linked ship, whose
 * FixedUpdate does nothing until that flag is set.
 */
#include "game/enemies/spaceShipTriggerCheck.h"

#include "game/enemies/spaceShipController.h"
#include "platform/core/Log.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace game {

void spaceShipTriggerCheck::Reflect(sc::TypeBuilder<spaceShipTriggerCheck>& t) {
    t.field("spaceShipObj", &spaceShipTriggerCheck::spaceShipObj);
}

void spaceShipTriggerCheck::Awake() {
    // Only the picture is hidden; the object stays active to receive the contact.
    if (auto* sprite = GetComponent<sc::SpriteRenderer>()) sprite->setEnabled(false);
}

// The ship stays awake once woken.
void spaceShipTriggerCheck::OnTriggerEnter2D(sc::Collider2D& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    sc::log::info("spaceShip target setup");
    if (!spaceShipObj) return;
    if (auto* ship = spaceShipObj->GetComponent<spaceShipController>()) ship->isEnableAction = true;
}

}  // namespace game
