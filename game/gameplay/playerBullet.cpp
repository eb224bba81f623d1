/*
 * Flies one shot frame by frame and turns the first collider its look-ahead ray meets into a hit
 * and an impact effect. A hit takes two updates: the first reports the collider to the level
 * controller and sets isHit, the next places the effect at the stored ray point and destroys the
 * shot. A shot that meets nothing ends by its lifetime.
 */
#include "game/gameplay/playerBullet.h"

#include "game/gameplay/TruckController.h"
#include "game/gameplay/gamePlayHandler.h"
#include "platform/core/Runtime.h"
#include "platform/physics2d/Limits2D.h"
#include "platform/physics2d/Physics2D.h"

namespace game {

void playerBullet::Reflect(sc::TypeBuilder<playerBullet>& t) {
    t.field("RaycastAdvance", &playerBullet::RaycastAdvance)
        .field("isHit", &playerBullet::isHit)
        .field("timer", &playerBullet::timer)
        .field("lifeTime", &playerBullet::lifeTime)
        .field("isFXSpawned", &playerBullet::isFXSpawned)
        .field("force", &playerBullet::force)  // units/s along the shot
        .within(-sc::Limits2D::kWorldExtent, sc::Limits2D::kWorldExtent)
        .field("impactEffect", &playerBullet::impactEffect)
        .op("OnProjectileDestroy", &playerBullet::OnProjectileDestroy);
}

// The component sits on a child of the shot template, so destroying its own object would leave the
// parent in the scene; without a parent the object itself is the root.
sc::SceneObject& playerBullet::root() const {
    sc::SceneObject* parent = gameObject().parent();
    return parent ? *parent : gameObject();
}

void playerBullet::Start() {
    sc::Destroy(&root(), lifeTime);
}

void playerBullet::Update() {
    const float dt = sc::Time::deltaTime();
    gamePlayHandler* level = gamePlayHandler::Instance();
    sc::Transform& self = transform();
    if (!isHit) {
        const sc::Vec3 right = self.right();
        const sc::Vec3 step = right * dt * force;
        const TruckController* truck = TruckController::Instance();
        const sc::LayerMask mask = truck ? truck->bulletHitMask : sc::LayerMask{};
        const sc::Vec3 from = self.position();
        // The ray runs against the right axis because a negative force moves the shot that way.
        // With force -100, a frame of 0.02 s and RaycastAdvance 2, the step is 2 units and the ray
        // 4 units long.
        hitPoint = sc::Physics2D::Raycast(sc::Vec2(from.x, from.y), sc::Vec2(-right.x, -right.y),
                                          glm::length(step) * RaycastAdvance, mask);
        if (hitPoint.collider) {
            if (level) level->playerBulletHitCheck(*hitPoint.collider, false, false);
            isHit = true;
        } else if (timer >= lifeTime) {
            OnProjectileDestroy();
        }
        // The step is taken on the hit frame too, so the shot may already be past the surface; the
        // effect therefore takes x and y from hitPoint and just z from the shot.
        self.Translate(step);
    } else if (!isFXSpawned) {
        if (level) {
            const sc::TemplateRef& impact = level->impactTemplate(level->fxType);
            if (impact) {
                impactEffect =
                    sc::Instantiate(impact, sc::Vec3(hitPoint.point.x, hitPoint.point.y, self.position().z),
                                    sc::Quat(1, 0, 0, 0));
            }
        }
        OnProjectileDestroy();
        isFXSpawned = true;
    }
    timer += dt;
}

void playerBullet::OnProjectileDestroy() {
    sc::Destroy(&root());
}

}  // namespace game
