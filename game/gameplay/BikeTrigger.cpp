/*
 * When the player touches it, copies the truck's position into the level's carSaveMePosition and
 * colours both markers.
 */
#include "game/gameplay/BikeTrigger.h"

#include "game/gameplay/gamePlayHandler.h"
#include "platform/core/Log.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/ParticleSystem.h"

namespace game {

void BikeTrigger::Reflect(sc::TypeBuilder<BikeTrigger>& t) {
    t.field("savepointPinkColor", &BikeTrigger::savepointPinkColor)
        .field("savepointBaseColor", &BikeTrigger::savepointBaseColor)
        .field("tempCube", &BikeTrigger::tempCube)
        .field("Type", &BikeTrigger::Type);
}

void BikeTrigger::Start() {
    if (tempCube) tempCube->SetActive(false);
}

void BikeTrigger::OnTriggerEnter2D(sc::Collider2D& other) {
    sc::log::info("---- save point triggerEnter");
    if (!other.gameObject().CompareTag("Player")) return;
    sc::log::info("car savePoint collision...");
    gamePlayHandler* level = gamePlayHandler::Instance();
    // The truck's own position is stored, not that of the save point. With no level or no truck
    // the earlier position stays, yet the markers still change.
    if (level && level->playerCar) level->carSaveMePosition = level->playerCar->transform().position();
    // Every pass records the position again: the last save point passed wins.
    for (const auto* marker : {&savepointPinkColor, &savepointBaseColor}) {
        // Each marker is checked by itself, so an empty one does not keep the other from turning
        // green.
        if (!*marker) continue;
        if (auto* particles = (*marker)->GetComponent<sc::ParticleSystem>())
            particles->startColor = sc::Color(0, 1, 0, 1);
    }
}

}  // namespace game
