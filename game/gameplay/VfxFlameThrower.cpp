/*
 * Runs a flame that follows a fire point, hits what its lengthening ray meets and dies away after
 * the truck's stop event. Update casts the ray first and then advances the light. destroyObj only
 * flags the stop through despawn and schedules removal; the next lightStep sees the flag, stops
 * the particles and starts the fade, which later frames continue through lightState.
 */
#include "game/gameplay/VfxFlameThrower.h"

#include <glm/common.hpp>

#include "game/gameplay/BeamAim.h"
#include "game/gameplay/TruckController.h"
#include "game/gameplay/gamePlayHandler.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"

namespace game {

namespace {
constexpr float kReachGrowth = 1.5f;  // world units per frame
constexpr float kFadeOutTime = 1;     // s between the stop event and the flame's removal
}  // namespace

void VfxFlameThrower::Reflect(sc::TypeBuilder<VfxFlameThrower>& t) {
    t.field("pLight", &VfxFlameThrower::pLight)
        .field("heat", &VfxFlameThrower::heat)
        .field("lightState", &VfxFlameThrower::lightState)
        .field("despawn", &VfxFlameThrower::despawn)
        .field("ps", &VfxFlameThrower::ps)
        .field("beamPosIndex", &VfxFlameThrower::beamPosIndex)
        .field("MaxBeamLength", &VfxFlameThrower::MaxBeamLength)
        .field("OneShot", &VfxFlameThrower::OneShot)
        .field("beamLength", &VfxFlameThrower::beamLength)
        .field("direction", &VfxFlameThrower::direction)
        .op("destroyObj", &VfxFlameThrower::destroyObj);
}

void VfxFlameThrower::Start() {
    beamLength = 1;
    // Must be true before the first Update, since lightStep reads false as a stop request.
    despawn = true;
    ps = GetComponent<sc::ParticleSystem>();
    const sc::Ref<VfxFlameThrower> self(this);
    stopHandle_ = TruckController::destroyPlasma.add([self] {
        if (VfxFlameThrower* flame = self.get()) flame->destroyObj();
    });
}

void VfxFlameThrower::Update() {
    if (!OneShot) rayStep();
    lightStep();
}

void VfxFlameThrower::rayStep() {
    // Grows even when no truck or aim is available. From 1 with a maximum of 10, six frames reach
    // 10 exactly; with a maximum of 9 the last step from 8.5 also ends at 10.
    if (beamLength < MaxBeamLength) beamLength += kReachGrowth;
    const TruckController* truck = TruckController::Instance();
    if (!truck) return;
    gamePlayHandler* level = gamePlayHandler::Instance();
    BeamAim aim;
    if (!aim.take(*truck, level, beamPosIndex)) return;

    sc::Transform& self = transform();
    direction = aim.rayDirection(self.forward());
    // The flame starts 1 unit behind its fire point.
    hitPoint = sc::Physics2D::Raycast(sc::Vec2(aim.from.x - 1, aim.from.y),
                                      sc::Vec2(direction.x, direction.y), beamLength, truck->bulletHitMask);
    self.setPosition(aim.from - sc::Vec3(1, 0, 0));
    self.LookAt(aim.at);
    if (sc::Collider2D* hit = hitPoint.collider) {
        sc::log::info("beam collided");
        if (level) level->playerBulletHitCheck(*hit, false, false);
    }
}

void VfxFlameThrower::fade() {
    if (!pLight) return;
    const float t = glm::clamp(sc::Time::deltaTime() * 10, 0.0f, 1.0f);
    // Aiming below zero lets the light cross 0 instead of only approaching it. At 60 frames per
    // second t is about 0.17, so 0.6 drops to about 0.48 in the first step and passes 0 after
    // eleven. Frames of 0.1 s or longer finish at once.
    pLight->intensity = glm::mix(pLight->intensity, -0.1f, t);
    if (pLight->intensity <= 0) lightState = 0;
}

void VfxFlameThrower::lightStep() {
    // Tested before the stop branch, which sets both values itself; in the opposite order the stop
    // frame would fade twice.
    if (despawn && lightState == -1) fade();
    if (!despawn) {
        // The frame after the stop event: particles stop and the light flares, then fades.
        despawn = true;
        if (ps) ps->Stop();
        if (pLight) pLight->intensity = 0.6f;
        lightState = -1;
        beamLength = 0;
        fade();
    }
}

void VfxFlameThrower::destroyObj() {
    sc::log::info("Destroy flame object");
    if (heat) heat->Stop();
    despawn = false;
    // Unsubscribing now, not at removal, keeps another stop event during the fade from restarting
    // the flare.
    TruckController::destroyPlasma.remove(stopHandle_);
    stopHandle_ = 0;
    sc::Destroy(&gameObject(), kFadeOutTime);
}

void VfxFlameThrower::OnDestroy() {
    // Still nonzero only if the flame goes away without destroyObj having run.
    if (stopHandle_) TruckController::destroyPlasma.remove(stopHandle_);
}

}  // namespace game
