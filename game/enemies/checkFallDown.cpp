/*
 * Crashes the player's truck and ends the run when it enters this zone. The level flag is checked
 * on entry and set by the crash, so several truck colliders entering in turn cause one crash.
 */
#include "game/enemies/checkFallDown.h"

#include <string>

#include "game/enemies/VehicleCrash.h"
#include "platform/core/Log.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/MeshRenderer.h"

namespace game {

void checkFallDown::Start() {
    if (auto* marker = GetComponent<sc::MeshRenderer>()) marker->setEnabled(false);
}

void checkFallDown::OnTriggerEnter2D(sc::Collider2D& other) {
    const bool crashed = VehicleCrash::levelCrashed();
    sc::log::info("checkFallDown OnTriggerEnter2D tag=" + other.gameObject().tag() +
                  " isCrashed=" + (crashed ? "True" : "False"));
    if (!other.gameObject().CompareTag("Player") || crashed) return;
    sc::log::info("checkPlayerNCrash method call");
    checkPlayerNCrash(&other.gameObject());
}

void checkFallDown::checkPlayerNCrash(sc::SceneObject* destroyable) {
    sc::log::info("checkPlayerNCrash");
    // The level is marked as crashed even when no object is given.
    if (destroyable) VehicleCrash::crashPlayerTruck(*destroyable);
    VehicleCrash::markLevelCrashed();
}

}  // namespace game
