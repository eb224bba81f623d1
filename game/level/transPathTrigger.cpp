/*
 * Hides the path and shrinks the rays to nothing at creation; the truck's entry then tweens the
 * rays to full scale, and the end of that tween switches the path on.
 */
#include "game/level/transPathTrigger.h"

#include "game/level/LevelTrigger.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/tween/Tween.h"

namespace game {

namespace {
constexpr float kGrowTime = 0.2f;  // s
}

void transPathTrigger::Reflect(sc::TypeBuilder<transPathTrigger>& t) {
    using C = transPathTrigger;
    t.field("Rays", &C::Rays).field("Path", &C::Path).op("visiblePath", &C::visiblePath);
}

void transPathTrigger::Awake() {
    if (Rays) Rays->transform().setLocalScale(sc::Vec3(0, 0, 0));
    if (Path) Path->SetActive(false);
    LevelTrigger::hideMarker(gameObject());
}

void transPathTrigger::OnTriggerEnter2D(sc::Collider2D& other) {
    if (!LevelTrigger::isPlayer(other.gameObject())) return;
    LevelTrigger::disableCollider(gameObject());
    gameObject().SetActive(false);
    // Without rays there is no tween to call back, so the path appears at once.
    if (!Rays) {
        visiblePath();
        return;
    }
    // The callback goes to this component, not to Rays, because visiblePath is a member here; by
    // then the trigger's own object has been switched off.
    sc::Tween::ScaleTo(*Rays, sc::Vec3(1, 1, 1),
                       {.time = kGrowTime,
                        .ease = sc::EaseType::linear,
                        .onComplete = &transPathTrigger::visiblePath,
                        .onCompleteTarget = this});
}

void transPathTrigger::visiblePath() {
    if (Path) Path->SetActive(true);
}

}  // namespace game
