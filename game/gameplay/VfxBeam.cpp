/*
 * Drives a beam that follows one of the truck's fire points and damages what it touches until the
 * stop event arrives. Each Update scrolls the texture if asked, then casts a ray from the aim data
 * and uses the result to set the beam's length, pose and end markers. Start subscribes to the
 * level truck's static event, and the subscription is dropped once, either in destroyObj or in
 * OnDestroy.
 */
#include "game/gameplay/VfxBeam.h"

#include <cstdio>

#include "game/gameplay/BeamAim.h"
#include "game/gameplay/TruckController.h"
#include "game/gameplay/gamePlayHandler.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/render/LineRenderer.h"

namespace game {

void VfxBeam::Reflect(sc::TypeBuilder<VfxBeam>& t) {
    t.field("OneShot", &VfxBeam::OneShot)
        .field("BeamFrames", &VfxBeam::BeamFrames)
        .field("MaxBeamLength", &VfxBeam::MaxBeamLength)
        .field("AnimateUV", &VfxBeam::AnimateUV)
        .field("UVTime", &VfxBeam::UVTime)
        .field("rayImpact", &VfxBeam::rayImpact)
        .field("rayMuzzle", &VfxBeam::rayMuzzle)
        .field("lineRenderer", &VfxBeam::lineRenderer)
        .field("beamLength", &VfxBeam::beamLength)
        .field("initialBeamOffset", &VfxBeam::initialBeamOffset)
        .field("beamPosIndex", &VfxBeam::beamPosIndex)
        .field("direction", &VfxBeam::direction)
        .op("destroyObj", &VfxBeam::destroyObj);
}

void VfxBeam::Awake() {
    lineRenderer = GetComponent<sc::LineRenderer>();
    if (lineRenderer && !AnimateUV && !BeamFrames.empty()) lineRenderer->material.texture = BeamFrames[0];
    // A random phase keeps beams that start together from scrolling in step.
    initialBeamOffset = sc::Random::Range(0.0f, 5.0f);
}

void VfxBeam::Start() {
    // The callback holds a Ref and tests it on each call, so a null reference is skipped rather
    // than followed.
    const sc::Ref<VfxBeam> self(this);
    stopHandle_ = TruckController::destroyPlasma.add([self] {
        if (VfxBeam* beam = self.get()) beam->destroyObj();
    });
}

void VfxBeam::Update() {
    if (AnimateUV && lineRenderer) {
        // With UVTime 1 and a starting offset of 3, the texture stands at 5 after two seconds.
        const float offset = static_cast<float>(sc::Time::time()) * UVTime + initialBeamOffset;
        lineRenderer->material.textureOffset = sc::Vec2(offset, 0);
    }
    if (!OneShot) rayStep();
}

// One hit per frame for as long as the ray meets a target.
void VfxBeam::rayStep() {
    const TruckController* truck = TruckController::Instance();
    if (!truck) return;
    gamePlayHandler* level = gamePlayHandler::Instance();
    BeamAim aim;
    // Without a truck or aim data the beam keeps its last pose and length, and nothing is hit.
    if (!aim.take(*truck, level, beamPosIndex)) return;

    sc::Transform& self = transform();
    // Takes the forward axis before LookAt below turns the beam, so it is still the previous
    // frame's orientation.
    direction = aim.rayDirection(self.forward());
    hitPoint = sc::Physics2D::Raycast(sc::Vec2(aim.from.x, aim.from.y), sc::Vec2(direction.x, direction.y),
                                      MaxBeamLength, truck->bulletHitMask);
    // Read before setPosition moves the beam; the 2D hit point has no depth of its own and borrows
    // this one.
    const float z = self.position().z;
    if (sc::Collider2D* hit = hitPoint.collider) {
        // Written every frame of contact: a stack buffer keeps the frame free of allocations.
        char line[160];
        std::snprintf(line, sizeof line, "beam collided tag=%s::name=%s", hit->gameObject().tag().c_str(),
                      hit->gameObject().name().c_str());
        sc::log::info(line);
        const sc::Vec3 end(hitPoint.point.x, hitPoint.point.y, z);
        // Measured in 3D: from (0, 0, 0) to a hit at (3, 4) with z 0 the length is 5.
        beamLength = glm::distance(aim.from, end);
        self.setPosition(aim.from);
        if (lineRenderer) lineRenderer->SetPosition(1, sc::Vec3(0, 0, beamLength));
        self.LookAt(aim.at);
        if (level) level->playerBulletHitCheck(*hit, false, false);
        if (rayImpact) {
            rayImpact->transform().setPosition(end);
            if (level && level->blastObj)
                rayImpact->transform().LookAt(level->blastObj->transform().position());
        }
    } else {
        beamLength = MaxBeamLength;
        self.setPosition(aim.from);
        self.LookAt(aim.at);
        if (lineRenderer) lineRenderer->SetPosition(1, sc::Vec3(0, 0, beamLength));
        // Has to follow LookAt, because forward() must already point along the new aim for the
        // marker to sit at the beam's tip.
        if (rayImpact) rayImpact->transform().setPosition(aim.from + self.forward() * beamLength);
    }
    if (rayMuzzle) {
        rayMuzzle->transform().setPosition(aim.from + self.forward() * 0.1f);
        // The impact marker, not the muzzle marker, is turned again here.
        if (rayImpact && level && level->blastObj)
            rayImpact->transform().LookAt(level->blastObj->transform().position());
    }
}

void VfxBeam::destroyObj() {
    sc::log::info("DestroyPlasma object");
    TruckController::destroyPlasma.remove(stopHandle_);
    // Zero marks the beam as unsubscribed, so OnDestroy does not remove the handle a second time.
    stopHandle_ = 0;
    sc::Destroy(&gameObject());
}

void VfxBeam::OnDestroy() {
    // A beam that leaves another way (its scene unloads) must not stay subscribed.
    if (stopHandle_) TruckController::destroyPlasma.remove(stopHandle_);
}

}  // namespace game
