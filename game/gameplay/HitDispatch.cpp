#include "game/gameplay/HitDispatch.h"

#include <array>
#include <string_view>

#include "game/gameplay/Damageable.h"
#include "platform/physics2d/Collider2D.h"

namespace game {

namespace {

// For each target tag, the classes that may take the hit, in the order tried. The first one the
// object carries gets it.
struct HitRow {
    std::string_view tag;
    std::array<std::string_view, 4> classes;
};
constexpr std::array<HitRow, 9> kHitRows{{
    {"EnemyShip", {"spaceShipController"}},
    {"Enemy", {"OppTruckController", "enemy1Controller", "staticEnemy1Controller", "staticEnemy2Controller"}},
    {"JunkCar", {"JunkCarController"}},
    {"oilTank", {"oilTanker"}},
    {"crates", {"cratesController"}},
    {"barrels", {"barrelController"}},
    {"door", {"doorController"}},
    {"robo", {"roboController"}},
    {"BigRobo", {"bigRoboController"}},
}};

}  // namespace

void HitDispatch::hit(const sc::Collider2D& collider, float damage, bool isBlast) {
    const sc::SceneObject& target = collider.gameObject();
    for (const HitRow& row : kHitRows) {
        if (target.tag() != row.tag) continue;
        for (std::string_view className : row.classes) {
            if (className.empty()) break;
            if (auto* damageable = dynamic_cast<Damageable*>(findComponentNamed(target, className))) {
                damageable->calculateDamage(damage, isBlast);
                break;
            }
        }
    }
}

}  // namespace game
