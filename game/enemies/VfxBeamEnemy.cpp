/*
 * Draws and aims a turret's beam and damages the player's truck with it. Awake prepares the lines.
 * Update scrolls the texture if AnimateUV is set and, while the level is not crashed and OneShot
 * is off, calls Raycast, which casts from the turret's fire point towards the truck, then places
 * the beam, its drawn length and the two markers. The turret is reached through fromGameObj and
 * the fire point through beamPosIndex, so both have to be valid for a cast to happen. Once the
 * level has crashed, Update switches the object off.
 */
#include "game/enemies/VfxBeamEnemy.h"

#include "game/enemies/spaceShipController.h"
#include "game/enemies/staticEnemy2Controller.h"
#include "game/gameplay/TruckController.h"
#include "game/gameplay/gamePlayHandler.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/render/LineRenderer.h"

namespace game {

namespace {

// blastObj counts as a target only while it is on the EnemyShip layer and its spaceShipController
// is not destroyed; otherwise Raycast falls back to the turret's fixed aim point.
bool liveShipOnShipLayer(const gamePlayHandler& level) {
    const sc::SceneObject* target = level.blastObj.get();
    if (!target || target->layer() != sc::Runtime::current().project().layerIndex("EnemyShip")) return false;
    const auto* ship = target->GetComponent<spaceShipController>();
    return ship && !ship->isDestroyed;
}

}  // namespace

void VfxBeamEnemy::Reflect(sc::TypeBuilder<VfxBeamEnemy>& t) {
    t.field("layerMask", &VfxBeamEnemy::layerMask)
        .field("fxType", &VfxBeamEnemy::fxType)
        .field("OneShot", &VfxBeamEnemy::OneShot)
        .field("BeamFrames", &VfxBeamEnemy::BeamFrames)
        .field("FrameStep", &VfxBeamEnemy::FrameStep)
        .field("beamScale", &VfxBeamEnemy::beamScale)
        .field("MaxBeamLength", &VfxBeamEnemy::MaxBeamLength)
        .field("AnimateUV", &VfxBeamEnemy::AnimateUV)
        .field("UVTime", &VfxBeamEnemy::UVTime)
        .field("rayImpact", &VfxBeamEnemy::rayImpact)
        .field("rayMuzzle", &VfxBeamEnemy::rayMuzzle)
        .field("lineRenderer", &VfxBeamEnemy::lineRenderer)
        .field("frameNo", &VfxBeamEnemy::frameNo)
        .field("FrameTimerID", &VfxBeamEnemy::FrameTimerID)
        .field("beamLength", &VfxBeamEnemy::beamLength)
        .field("initialBeamOffset", &VfxBeamEnemy::initialBeamOffset)
        .field("beamPosIndex", &VfxBeamEnemy::beamPosIndex)
        .field("direction", &VfxBeamEnemy::direction)
        .field("fromGameObj", &VfxBeamEnemy::fromGameObj)
        .op("destroyObj", &VfxBeamEnemy::destroyObj);
}

void VfxBeamEnemy::Awake() {
    lineRenderer = GetComponent<sc::LineRenderer>();
    if (sc::LineRenderer* line = lineRenderer.get()) {
        // setDrawnLength writes point 1, so the line needs at least two points.
        if (line->positionCount() < 2) line->setPositionCount(2);
        if (!AnimateUV && !BeamFrames.empty()) line->material.texture = BeamFrames[0];
    }
    // A random phase keeps beams created together from scrolling in step.
    initialBeamOffset = sc::Random::Range(0.0f, 5.0f);
    std::vector<sc::LineRenderer*> lines;
    gameObject().GetComponentsInChildren(lines, true);
    for (sc::LineRenderer* line : lines) {
        // The search can return this object's own line, which setDrawnLength handles separately.
        if (line == lineRenderer.get()) continue;
        if (line->positionCount() < 2) line->setPositionCount(2);
        innerLines_.emplace_back(line);
    }
}

void VfxBeamEnemy::setDrawnLength(float length) {
    // The end point lies on z, the axis LookAt turns towards the target, so the length alone is
    // enough here.
    if (lineRenderer) lineRenderer->SetPosition(1, sc::Vec3(0, 0, length));
    for (const sc::Ref<sc::LineRenderer>& line : innerLines_)
        if (line) line->SetPosition(1, sc::Vec3(0, 0, length));
}

void VfxBeamEnemy::Update() {
    if (AnimateUV && lineRenderer) {
        // At time 10 with UVTime 0.5 and a starting offset of 2, the texture is shifted by 7.
        const float offset = static_cast<float>(sc::Time::time()) * UVTime + initialBeamOffset;
        lineRenderer->material.textureOffset = sc::Vec2(offset, 0);
    }
    const gamePlayHandler* level = gamePlayHandler::Instance();
    const bool crashed = level && level->isCrashed;
    if (!OneShot && !crashed) {
        Raycast();
    } else if (crashed) {
        // Switched off for good; the turret destroys it when the truck next leaves the range.
        gameObject().SetActive(false);
        if (rayMuzzle) rayMuzzle->SetActive(false);
    }
}

// The per-frame aim, hit and damage step: damage follows the frame rate.
void VfxBeamEnemy::Raycast() {
    // Cleared first so that a frame without a cast cannot reuse the last frame's hit.
    hitPoint = sc::RaycastHit2D{};
    const gamePlayHandler* level = gamePlayHandler::Instance();
    const auto* turret = fromGameObj ? fromGameObj->GetComponent<staticEnemy2Controller>() : nullptr;
    if (!level || !turret) return;
    const auto index = static_cast<std::size_t>(beamPosIndex);
    if (beamPosIndex < 0 || index >= turret->m_FireTransform.size() || !turret->m_FireTransform[index])
        return;
    const sc::Vec3 from = turret->m_FireTransform[index]->transform().position();
    const sc::SceneObject* truck = level->playerCar.get();

    if (truck) {
        const sc::Vec3 toTruck = truck->transform().position() - fromGameObj->transform().position();
        // A zero vector cannot be normalized; the last direction is then kept.
        if (glm::length(toTruck) > 0) {
            direction = glm::normalize(toTruck);
            direction.z *= 100;
        }
        // The flat ray takes x and y only, so the enlarged z does not reach it.
        hitPoint = sc::Physics2D::Raycast(sc::Vec2(from.x, from.y), sc::Vec2(direction.x, direction.y),
                                          MaxBeamLength, layerMask);
    }

    sc::Transform& self = transform();
    // A collider here implies a truck, since hitPoint starts empty and is filled in the truck
    // branch alone; that is why truck is used without a test.
    if (sc::Collider2D* hit = hitPoint.collider) {
        const sc::Vec3 truckAt = truck->transform().position();
        // With from at (0, 3, 0), a hit at (4, 0) and the beam at z 0, the length is 5. The z is
        // read before setPosition moves the beam.
        beamLength = glm::distance(from, sc::Vec3(hitPoint.point.x, hitPoint.point.y, self.position().z));
        self.setPosition(from);
        setDrawnLength(beamLength);
        self.LookAt(truckAt);
        // Another collider in layerMask shortens the beam but takes no damage from it.
        if (TruckController* player = TruckController::ownerOf(hit->gameObject()))
            player->calculateDamage(kDamagePerFrame, &gameObject());
        // The truck's x even when the ray stopped at something else.
        if (rayImpact)
            rayImpact->transform().setPosition(sc::Vec3(truckAt.x + 2.5f, hitPoint.point.y, truckAt.z));
    } else {
        beamLength = MaxBeamLength;
        self.setPosition(from);
        if (liveShipOnShipLayer(*level)) {
            self.LookAt(level->blastObj->transform().position());
        } else if (index < turret->FireTransformDirectionObjs.size() &&
                   turret->FireTransformDirectionObjs[index]) {
            self.LookAt(turret->FireTransformDirectionObjs[index]->transform().position());
        }
        setDrawnLength(beamLength);
        // Reads forward after the LookAt above, so the marker sits at the end of the turned beam;
        // with no aim target the old rotation stays.
        if (rayImpact) rayImpact->transform().setPosition(from + self.forward() * beamLength);
    }
    if (rayMuzzle) {
        rayMuzzle->transform().setPosition(from + self.forward() * 0.1f);
        // The impact marker, not the muzzle marker, is turned here.
        if (rayImpact && level->blastObj)
            rayImpact->transform().LookAt(level->blastObj->transform().position());
    }
}

void VfxBeamEnemy::destroyObj() {
    sc::log::info("DestroyPlasma object");
    sc::Destroy(&gameObject());
}

}  // namespace game
