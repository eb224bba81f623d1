/*
 * Eases its own camera towards the wheels' look point with CamFollower's static helpers and an
 * offset measured once in Start. One constant shift applies for the whole run, and a crash leaves
 * the camera where it is.
 */
#include "game/gameplay/CamFollower2.h"

#include "game/gameplay/CamFollower.h"
#include "game/gameplay/gamePlayHandler.h"

namespace game {

void CamFollower2::Reflect(sc::TypeBuilder<CamFollower2>& t) {
    t.field("fw", &CamFollower2::fw)
        .field("bw", &CamFollower2::bw)
        .field("inicamdir", &CamFollower2::inicamdir)
        .field("inidist", &CamFollower2::inidist)
        .field("angle", &CamFollower2::angle);
}

void CamFollower2::Start() {
    sc::Vec3 look;
    if (CamFollower::lookPoint(fw, bw, look)) CamFollower::takeOffset(*this, look, inicamdir, inidist);
}

void CamFollower2::FixedUpdate() {
    const gamePlayHandler* level = gamePlayHandler::Instance();
    if (!level || level->isCrashed) return;
    sc::Vec3 look;
    if (!CamFollower::lookPoint(fw, bw, look)) return;
    // The shift is added to the rest position: an offset that rests 10 units behind the look point
    // in z ends up 40 units in front of it.
    CamFollower::approach(transform(), look - inidist * inicamdir + sc::Vec3(-5, 0, 50),
                          static_cast<float>(level->camMoveSpeed));
}

}  // namespace game
