/*
 * take stores the start, the target and the ship's position, and rayDirection works from these, so
 * call it only after take has returned true.
 */
#include "game/gameplay/BeamAim.h"

#include "game/gameplay/TruckController.h"
#include "game/gameplay/gamePlayHandler.h"

namespace game {

bool BeamAim::take(const TruckController& truck, const gamePlayHandler* level, int beamPosIndex) {
    const auto index = static_cast<std::size_t>(beamPosIndex);
    if (beamPosIndex < 0 || index >= truck.m_FireTransform.size() ||
        index >= truck.FireTransformDirectionObjs.size())
        return false;
    const sc::SceneObject* firePoint = truck.m_FireTransform[index].get();
    const sc::SceneObject* aimPoint = truck.FireTransformDirectionObjs[index].get();
    if (!firePoint || !aimPoint) return false;
    from = firePoint->transform().position();
    // Without a level there is no ship, and the aim point is used.
    liveShip = level && level->targetIsLiveShip(true);
    if (liveShip) shipPosition = level->blastObj->transform().position();
    at = liveShip ? shipPosition : aimPoint->transform().position();
    return true;
}

sc::Vec3 BeamAim::rayDirection(const sc::Vec3& forward) const {
    if (!liveShip) return forward;
    const sc::Vec3 towards = shipPosition - from;
    const float length = glm::length(towards);
    sc::Vec3 d = length > 0 ? towards / length : forward;
    // The scaling follows the normalizing, so the result is not a unit vector: an offset of (2, 3,
    // 6) gives about (0.29, 0.43, 85.7).
    d.z *= 100;
    return d;
}

}  // namespace game
