/*
 * Gives the moving level pieces one way to recognise the truck, attach or detach it and switch off
 * parts of a trigger. The truck is looked up through the level controller on each call, so nothing
 * is cached here, and the calls that move it do nothing when there is none.
 */
#include "game/level/LevelTrigger.h"

#include "game/gameplay/gamePlayHandler.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/MeshRenderer.h"

namespace game {

bool LevelTrigger::isPlayer(const sc::SceneObject& other) {
    return other.CompareTag("Player");
}

bool LevelTrigger::isPartOfTruck(const sc::SceneObject& other) {
    const sc::SceneObject* car = truck();
    // Walks from the touched object up to the scene root, so a wheel nested under the truck
    // counts. Without a level controller car is null and the tag alone decides.
    for (const sc::SceneObject* o = &other; o; o = o->parent()) {
        if (o == car || isPlayer(*o)) return true;
    }
    return false;
}

sc::SceneObject* LevelTrigger::truck() {
    gamePlayHandler* level = gamePlayHandler::Instance();
    return level ? level->playerCar.get() : nullptr;
}

void LevelTrigger::letGoOfTruck() {
    if (sc::SceneObject* car = truck()) car->transform().SetParent(nullptr, true);
}

void LevelTrigger::carryTruck(sc::SceneObject& carrier) {
    if (sc::SceneObject* car = truck()) car->transform().SetParent(&carrier, true);
}

void LevelTrigger::hideMarker(sc::SceneObject& trigger) {
    if (auto* marker = trigger.GetComponent<sc::MeshRenderer>()) marker->setEnabled(false);
}

void LevelTrigger::disableCollider(sc::SceneObject& trigger) {
    if (auto* box = trigger.GetComponent<sc::BoxCollider2D>()) box->setEnabled(false);
}

}  // namespace game
