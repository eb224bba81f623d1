/*
 * Creates enemy shots and keeps two things shared by all enemies: a speed per template and the
 * count of shots fired. spawn looks up the speed by prototype, so setTemplateForce must come
 * before the shots it should affect.
 */
#include "game/enemies/EnemyShot.h"

#include "game/enemies/enemyBullet.h"
#include "platform/core/Runtime.h"

namespace game {

void EnemyShot::setTemplateForce(const sc::TemplateRef& shotTemplate, float force) {
    if (!shotTemplate) return;
    for (auto& [prototype, value] : templateForces_) {
        if (prototype == shotTemplate.prototype) {
            value = force;
            return;
        }
    }
    // The stored shared pointer keeps the prototype alive until resetClassState.
    templateForces_.emplace_back(shotTemplate.prototype, force);
}

sc::SceneObject* EnemyShot::spawn(const sc::TemplateRef& shotTemplate, const sc::Vec3& position) {
    if (!shotTemplate) return nullptr;
    sc::SceneObject* shot = sc::Instantiate(shotTemplate, position, sc::Quat(1, 0, 0, 0));
    if (!shot) return nullptr;
    // Counted only once an instance exists.
    ++fired_;
    for (const auto& [prototype, value] : templateForces_) {
        if (prototype != shotTemplate.prototype) continue;
        if (enemyBullet* bullet = bulletOf(*shot)) bullet->force = value;
        break;
    }
    return shot;
}

enemyBullet* EnemyShot::bulletOf(sc::SceneObject& shot) {
    return shot.GetComponentInChildren<enemyBullet>(true);
}

void EnemyShot::resetClassState() {
    templateForces_.clear();
    fired_ = 0;
}

}  // namespace game
