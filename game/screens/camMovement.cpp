/*
 * Moves the menu camera between two states told apart by isGaragePageOpen. While it is false, a
 * looping tween drifts the position and Update sways the yaw; camMoveForGarage sets it and
 * replaces both with a flight. camMoveForMenu flies back and leaves the flag set until startAnim,
 * run when the move completes, clears it and starts the drift again.
 */
#include "game/screens/camMovement.h"

#include <cmath>

#include "game/ClassInstance.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/tween/Tween.h"

namespace game {

namespace {

void setActive(const sc::Ref<sc::SceneObject>& object, bool active) {
    if (sc::SceneObject* o = object.get()) o->SetActive(active);
}

}  // namespace

camMovement* camMovement::Instance() {
    return keptInstance(_instance, InstanceSearch::AlsoSwitchedOff);
}

void camMovement::resetClassState() {
    _instance.reset();
}

void camMovement::Reflect(sc::TypeBuilder<camMovement>& t) {
    t.field("menuCamPos", &camMovement::menuCamPos)
        .field("garageCamPos", &camMovement::garageCamPos)
        .field("isGaragePageOpen", &camMovement::isGaragePageOpen)
        .field("particleInMenu", &camMovement::particleInMenu)
        .field("particleInGarage", &camMovement::particleInGarage)
        .field("speed", &camMovement::speed)
        .field("maxRotation", &camMovement::maxRotation)
        .field("prevRotY", &camMovement::prevRotY)
        .field("timeValue", &camMovement::timeValue)
        .op("camMoveForGarage", &camMovement::camMoveForGarage)
        .op("camMoveForMenu", &camMovement::camMoveForMenu)
        .op("startAnim", &camMovement::startAnim)
        .op("enableGarageParticle", &camMovement::enableGarageParticle);
}

void camMovement::Awake() {
    _instance = this;
}

void camMovement::Start() {
    startAnim();
}

void camMovement::Update() {
    if (isGaragePageOpen) return;
    timeValue += sc::Time::deltaTime();
    const sc::Vec3 euler = transform().localEulerAngles();
    // Writes an absolute yaw and keeps the other two angles. With the default speed 0.3 and
    // maxRotation -7, the yaw reaches -7 degrees after about 5.2 s, and a full sway takes about 21
    // s.
    transform().setLocalEulerAngles(sc::Vec3(euler.x, maxRotation * std::sin(timeValue * speed), euler.z));
}

void camMovement::startAnim() {
    isGaragePageOpen = false;
    // The drift is relative to where the camera stands, so after a flight back it starts from the
    // menu anchor.
    sc::Tween::MoveBy(gameObject(), sc::AxisValues::x(kDriftX),
                      {.time = kDriftTime, .loop = sc::LoopType::pingPong});
}

void camMovement::camMoveForGarage() {
    prevRotY = transform().localEulerAngles().y;
    setActive(particleInMenu, false);
    isGaragePageOpen = true;
    // The drift loops without end and would compete with the flight for the position.
    sc::Tween::Stop(gameObject());
    if (sc::SceneObject* anchor = garageCamPos.get()) {
        sc::Tween::MoveTo(gameObject(), anchor->transform().position(), {.time = kToGarageTime});
        sc::Tween::RotateTo(gameObject(), anchor->transform().eulerAngles(), {.time = kToGarageTime});
    }
    Invoke(&camMovement::enableGarageParticle, kGarageParticleDelay);
}

void camMovement::camMoveForMenu() {
    // If the garage closes within a second of opening, the pending call would otherwise switch its
    // particles on in the menu view.
    CancelInvoke(&camMovement::enableGarageParticle);
    setActive(particleInMenu, true);
    setActive(particleInGarage, false);
    sc::SceneObject* anchor = menuCamPos.get();
    // Without an anchor there is no flight whose end could clear isGaragePageOpen, so the drift
    // and sway restart at once.
    if (!anchor) {
        startAnim();
        return;
    }
    sc::Tween::MoveTo(gameObject(), anchor->transform().position(),
                      {.time = kToMenuTime, .onComplete = &camMovement::startAnim, .onCompleteTarget = this});
    const sc::Vec3 euler = anchor->transform().localEulerAngles();
    // Returns to the yaw saved on leaving. timeValue stood still meanwhile, so the sway continues
    // from that angle without a jump.
    sc::Tween::RotateTo(gameObject(), sc::Vec3(euler.x, prevRotY, euler.z),
                        {.time = kToMenuTime, .isLocal = true});
}

void camMovement::enableGarageParticle() {
    setActive(particleInGarage, true);
}

}  // namespace game
