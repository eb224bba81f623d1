/*
 * Narrows a box overlap to one object by keeping the nearest collider found so far.
 */
#include "game/gameplay/AimSearch.h"

#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"

namespace game {

sc::SceneObject* AimSearch::closestAhead(const sc::Vec3& from, float region, sc::LayerMask mask,
                                         std::vector<sc::Collider2D*>& scratch) {
    sc::Physics2D::OverlapBoxAll(sc::Vec2(from.x, from.y), sc::Vec2(region, region), 0, mask, scratch);
    sc::SceneObject* target = nullptr;
    // The box reaches only region / 2 to each side, but the distance also counts z, so this start
    // value can still exclude colliders. On a tie the first one found stays.
    float best = region;
    for (sc::Collider2D* collider : scratch) {
        const sc::Vec3 p = collider->transform().position();
        const float d = glm::distance(from, p);
        if (d < best && p.x > from.x) {
            sc::SceneObject* owner = collider->gameObject().parent();
            target = owner ? owner : &collider->gameObject();
            best = d;
        }
    }
    scratch.clear();
    return target;
}

}  // namespace game
