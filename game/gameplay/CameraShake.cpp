#include "game/gameplay/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace game {

namespace {
// Two unrelated frequencies per axis, 1/s: a shake without the game's random numbers, so a replay
// draws the same pictures and the level's random sequence stays as it was.
constexpr float kFreqX = 53, kFreqY = 71;
}  // namespace

void CameraShake::Reflect(sc::TypeBuilder<CameraShake>& t) {
    t.field("strength", &CameraShake::strength).field("elapsed", &CameraShake::elapsed);
}

void CameraShake::start(float size) {
    sc::Camera* camera = sc::Camera::main();
    if (!camera) return;
    auto* shake = camera->gameObject().GetComponent<CameraShake>();
    if (!shake) shake = camera->gameObject().AddComponent<CameraShake>();
    const float wanted = kAmplitude * size;
    if (shake->elapsed < kDuration && shake->strength >= wanted) return;
    shake->strength = wanted;
    shake->elapsed = 0;
}

sc::Vec3 CameraShake::offsetAt(float strength, float elapsed) {
    if (elapsed >= kDuration || strength <= 0) return sc::Vec3(0, 0, 0);
    const float fade = 1 - elapsed / kDuration;
    const float amount = strength * fade * fade;
    return sc::Vec3(std::sin(elapsed * kFreqX) * amount, std::sin(elapsed * kFreqY + 1.3f) * amount, 0);
}

void CameraShake::LateUpdate() {
    sc::Transform& camera = transform();
    const sc::Vec3 next = offsetAt(strength, elapsed);
    camera.setPosition(camera.position() - applied_ + next);
    applied_ = next;
    elapsed = std::min(elapsed + sc::Time::deltaTime(), kDuration);
}

void CameraShake::OnDisable() {
    transform().setPosition(transform().position() - applied_);
    applied_ = sc::Vec3(0, 0, 0);
}

}  // namespace game
