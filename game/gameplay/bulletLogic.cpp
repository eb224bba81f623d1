/*
 * Gives a bullet four seconds to live and ends it sooner when its trigger meets the ground or a
 * truck, which takes its damage first. Solid collisions are only logged.
 */
#include "game/gameplay/bulletLogic.h"

#include "game/gameplay/TruckController.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Collision2D.h"

namespace game {

namespace {
constexpr float kLifetime = 4;  // s
}

void bulletLogic::Start() {
    sc::Destroy(&gameObject(), kLifetime);
}

void bulletLogic::OnTriggerEnter2D(sc::Collider2D& other) {
    sc::SceneObject& hit = other.gameObject();
    sc::log::info("bulletLogic Triggered with player::" + hit.name());
    if (hit.CompareTag("Path")) {
        sc::Destroy(&gameObject());
    } else if (TruckController* truck = TruckController::ownerOf(hit); truck || hit.CompareTag("Player")) {
        // An object tagged Player that no truck owns still uses up the bullet, but nothing is
        // damaged.
        if (truck) truck->calculateDamage(1, &gameObject());
        sc::Destroy(&gameObject());
    }
}

void bulletLogic::OnCollisionEnter2D(const sc::Collision2D& collision) {
    sc::log::info("bulletLogic collided with::" +
                  (collision.collider ? collision.collider->gameObject().name() : ""));
}

}  // namespace game
