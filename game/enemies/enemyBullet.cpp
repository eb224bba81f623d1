/*
 * Flies an enemy shot, detects its hit by ray and cleans it up. Update has two phases split by
 * isHit: until contact it casts, moves and ages the shot, and on the following update it places
 * the impact effect at the stored hit point and destroys the root. A shot that meets nothing is
 * removed when its lifetime runs out.
 */
#include "game/enemies/enemyBullet.h"

#include "game/gameplay/TruckController.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"

namespace game {

void enemyBullet::Reflect(sc::TypeBuilder<enemyBullet>& t) {
    t.field("layerMask", &enemyBullet::layerMask)
        .field("RaycastAdvance", &enemyBullet::RaycastAdvance)
        .field("isHit", &enemyBullet::isHit)
        .field("timer", &enemyBullet::timer)
        .field("lifeTime", &enemyBullet::lifeTime)
        .field("isFXSpawned", &enemyBullet::isFXSpawned)
        .field("force", &enemyBullet::force)
        .field("impactEffect", &enemyBullet::impactEffect)
        .field("fxType", &enemyBullet::fxType)
        .op("OnProjectileDestroy", &enemyBullet::OnProjectileDestroy);
}

const sc::TemplateRef* enemyBullet::impactTemplate(const gamePlayHandler& level,
                                                   gamePlayHandler::effectTypes kind) {
    using Kind = gamePlayHandler::effectTypes;
    // Related weapon kinds share one effect. The returned pointer refers to a field of the level,
    // so it is usable only while that level exists.
    switch (kind) {
        case Kind::Vulcan:
        case Kind::FlameRed:
            return &level.vulcanImpact;
        case Kind::SoloGun:
            return &level.soloGunImpact;
        case Kind::Sniper:
            return &level.sniperImpact;
        case Kind::Seeker:
            return &level.seekerImpact;
        case Kind::PlasmaGun:
        case Kind::PlasmaBeam:
        case Kind::PlasmaBeamHeavy:
            return &level.plasmagunImpact;
        case Kind::LightningGun:
        case Kind::LaserImpulse:
            return &level.laserImpulseImpact;
    }
    return nullptr;
}

sc::SceneObject& enemyBullet::root() const {
    sc::SceneObject* parent = gameObject().parent();
    // A shot without a parent is its own root, so there is always an object to destroy.
    return parent ? *parent : gameObject();
}

void enemyBullet::Start() {
    // Timed removal is requested up front, independently of the age check in Update.
    sc::Destroy(&root(), lifeTime);
}

// The ray always looks along the negative right axis: with the default negative force that is
// two steps ahead of the move, with a positive force it covers the path just flown.
void enemyBullet::Update() {
    const float dt = sc::Time::deltaTime();
    sc::Transform& self = transform();
    if (!isHit) {
        const sc::Vec3 right = self.right();
        const sc::Vec3 step = right * dt * force;
        const sc::Vec3 from = self.position();
        // With force -100 and a 0.02 s frame, the step is 2 units and the ray 4 units at the
        // default RaycastAdvance.
        hitPoint = sc::Physics2D::Raycast(sc::Vec2(from.x, from.y), sc::Vec2(-right.x, -right.y),
                                          glm::length(step) * RaycastAdvance, layerMask);
        if (sc::Collider2D* hit = hitPoint.collider) {
            if (TruckController* truck = TruckController::ownerOf(hit->gameObject()))
                truck->calculateDamage(kDamage, &gameObject());
            // Any collider in the mask stops the shot, but only one belonging to a truck costs
            // health.
            isHit = true;
        } else if (timer >= lifeTime) {
            OnProjectileDestroy();
        }
        self.Translate(step);
    } else if (!isFXSpawned) {
        const gamePlayHandler* level = gamePlayHandler::Instance();
        const sc::TemplateRef* impact = level ? impactTemplate(*level, fxType) : nullptr;
        if (impact && *impact) {
            // Takes x and y from the 2D hit and z from the shot, since the hit point has no depth.
            impactEffect =
                sc::Instantiate(*impact, sc::Vec3(hitPoint.point.x, hitPoint.point.y, self.position().z),
                                sc::Quat(1, 0, 0, 0));
        }
        // Runs with or without an effect, so a missing level or template still removes the shot.
        OnProjectileDestroy();
        isFXSpawned = true;
    }
    timer += dt;
}

void enemyBullet::OnProjectileDestroy() {
    sc::Destroy(&root());
}

}  // namespace game
