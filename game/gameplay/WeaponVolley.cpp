/*
 * Walks a truck's fire points and, at each one, makes the current kind's projectile and muzzle
 * flash, tells a beam or flame which fire point it belongs to, then turns both towards a target.
 * The level controller supplies the kind, the templates and blastObj, the object being aimed at. A
 * live ship there wins over the aim point of the same index.
 */
#include "game/gameplay/WeaponVolley.h"

#include "game/gameplay/VfxBeam.h"
#include "game/gameplay/VfxFlameThrower.h"
#include "game/gameplay/gamePlayHandler.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace game {

void WeaponVolley::fire(const gamePlayHandler& level, const std::vector<sc::Ref<sc::SceneObject>>& firePoints,
                        const std::vector<sc::Ref<sc::SceneObject>>& aimPoints,
                        sc::Ref<sc::SceneObject>& projectile, sc::Ref<sc::SceneObject>& muzzle,
                        bool logShipAim) {
    using Kind = gamePlayHandler::effectTypes;
    const Kind kind = level.fxType;
    for (std::size_t i = 0; i < firePoints.size(); ++i) {
        const sc::SceneObject* firePoint = firePoints[i].get();
        // An empty slot is skipped without renumbering the rest, so fire point i still pairs with
        // aim point i.
        if (!firePoint) continue;
        const sc::Vec3 from = firePoint->transform().position();

        // Euler degrees taken from a unit vector: the shots face the ship through the aim below.
        sc::Quat start(1, 0, 0, 0);
        // The strict form: the ship must also be on the EnemyShip layer, while the aim below takes
        // a live ship on any layer.
        if (level.targetIsLiveShip(true)) {
            const sc::Vec3 d = glm::normalize(level.blastObj->transform().position() - from);
            start = sc::quatFromEuler(sc::Vec3(d.x, d.y, 100 * d.z));
        }

        sc::Vec3 at = from;
        if (kind == Kind::FlameRed) at.x -= 5;
        projectile = sc::Instantiate(level.projectileTemplate(kind), at, start);
        if (projectile) {
            const int index = static_cast<int>(i);
            if (kind == Kind::PlasmaBeam || kind == Kind::PlasmaBeamHeavy || kind == Kind::LightningGun) {
                if (auto* beam = projectile->GetComponentInChildren<VfxBeam>(true))
                    beam->beamPosIndex = index;
            } else if (kind == Kind::FlameRed) {
                if (auto* flame = projectile->GetComponentInChildren<VfxFlameThrower>(true))
                    flame->beamPosIndex = index;
            }
        }

        const sc::TemplateRef* muzzleTemplate = level.muzzleTemplate(kind);
        muzzle = muzzleTemplate && *muzzleTemplate ? sc::Instantiate(*muzzleTemplate, from, start) : nullptr;

        sc::Vec3 target;
        if (level.targetIsLiveShip(false)) {
            if (logShipAim) sc::log::info("projecting to spaceship");
            target = level.blastObj->transform().position();
        } else if (i < aimPoints.size() && aimPoints[i]) {
            target = aimPoints[i]->transform().position();
        } else {
            // With three fire points, two aim points and no ship, the third shot keeps its
            // unrotated start.
            continue;
        }
        if (projectile) projectile->transform().LookAt(target);
        if (muzzle) muzzle->transform().LookAt(target);
    }
}

}  // namespace game
