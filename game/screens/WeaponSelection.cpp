/*
 * Shows and hides the panel by switching its whole object on and off. Awake records the instance
 * and then hides the panel, so Instance has to accept a switched-off object when it searches.
 */
#include "game/screens/WeaponSelection.h"

#include "game/ClassInstance.h"
#include "platform/core/Runtime.h"

namespace game {

WeaponSelection* WeaponSelection::Instance() {
    return keptInstance(_instance, InstanceSearch::AlsoSwitchedOff);
}

void WeaponSelection::resetClassState() {
    _instance.reset();
}

void WeaponSelection::Reflect(sc::TypeBuilder<WeaponSelection>& t) {
    t.op("Open", &WeaponSelection::Open)
        .op("Close", &WeaponSelection::Close)
        .op("SelectWeapon", &WeaponSelection::SelectWeapon);
}

void WeaponSelection::Awake() {
    _instance = this;
    gameObject().SetActive(false);
}

void WeaponSelection::Open() {
    gameObject().SetActive(true);
}

void WeaponSelection::Close() {
    gameObject().SetActive(false);
}

void WeaponSelection::SelectWeapon(int) {}

}  // namespace game
