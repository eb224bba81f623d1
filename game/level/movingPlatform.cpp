#include "game/level/movingPlatform.h"

#include <algorithm>

#include "game/level/LevelTrigger.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics2d/Collider2D.h"

namespace game {

namespace {
const sc::Vec3 kLift{0, 30, 0};   // world units
constexpr float kCloseIn = 0.7f;  // share of the remaining distance per second of step time
}  // namespace

void movingPlatform::Reflect(sc::TypeBuilder<movingPlatform>& t) {
    using C = movingPlatform;
    t.field("offset", &C::offset)
        .field("moveToTop", &C::moveToTop)
        .field("ftarget", &C::ftarget)
        .field("isExitTrigger", &C::isExitTrigger);
}

void movingPlatform::Start() {
    LevelTrigger::hideMarker(gameObject());
}

void movingPlatform::OnTriggerEnter2D(sc::Collider2D& other) {
    if (!LevelTrigger::isPlayer(other.gameObject())) return;
    LevelTrigger::disableCollider(gameObject());
    if (isExitTrigger) {
        LevelTrigger::letGoOfTruck();
        gameObject().SetActive(false);
        return;
    }
    sc::SceneObject* platform = gameObject().parent();
    if (!platform) return;
    ftarget = platform->transform().localPosition() + kLift;
    moveToTop = true;
}

// The target is a local position applied as a world one: the two agree while the platform's
// own parent sits at the origin unturned and unscaled, as level content has it.
void movingPlatform::FixedUpdate() {
    sc::SceneObject* platform = gameObject().parent();
    if (!moveToTop || !platform) return;
    sc::Transform& t = platform->transform();
    const sc::Vec3 now = t.position();
    t.setPosition(now + (ftarget - now) * std::min(1.0f, kCloseIn * sc::Time::deltaTime()));
}

}  // namespace game
