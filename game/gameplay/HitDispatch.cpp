#include "game/gameplay/HitDispatch.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "game/gameplay/Damageable.h"
#include "platform/core/SceneObject.h"
#include "platform/physics2d/Collider2D.h"

namespace game {

namespace {

// Tags of the objects a player's shot may damage; the object's `Damageable` takes the hit.
constexpr std::array<std::string_view, 9> kHittableTags{"EnemyShip", "Enemy", "JunkCar", "oilTank", "crates",
                                                        "barrels",   "door",  "robo",    "BigRobo"};

}  // namespace

void HitDispatch::hit(const sc::Collider2D& collider, float damage, bool isBlast) {
    const sc::SceneObject& target = collider.gameObject();
    if (std::find(kHittableTags.begin(), kHittableTags.end(), target.tag()) == kHittableTags.end()) return;
    if (Damageable* damageable = target.GetComponent<Damageable>())
        damageable->calculateDamage(damage, isBlast);
}

}  // namespace game
