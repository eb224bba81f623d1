/*
 * Reacts to the truck's entry in one of two ways, chosen by a content flag: it releases the truck,
 * or it retires the trigger and starts an endless tween on the parent object.
 */
#include "game/level/movIngBridgeTrigger.h"

#include "game/level/LevelTrigger.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/tween/Tween.h"

namespace game {

namespace {
constexpr float kRise = 10;       // world units above the trigger
constexpr float kTravelTime = 1;  // s each way
constexpr float kStartDelay = 1;  // s
}  // namespace

void movIngBridgeTrigger::Reflect(sc::TypeBuilder<movIngBridgeTrigger>& t) {
    t.field("movingBridgeExitTrigger", &movIngBridgeTrigger::movingBridgeExitTrigger);
}

void movIngBridgeTrigger::Awake() {
    LevelTrigger::hideMarker(gameObject());
}

void movIngBridgeTrigger::OnTriggerEnter2D(sc::Collider2D& other) {
    if (!LevelTrigger::isPlayer(other.gameObject())) return;
    if (movingBridgeExitTrigger) {
        LevelTrigger::letGoOfTruck();
        return;
    }
    // From here on the trigger is spent, even if it has no parent to move.
    LevelTrigger::disableCollider(gameObject());
    gameObject().SetActive(false);
    sc::SceneObject* bridge = gameObject().parent();
    if (!bridge) return;
    // The trigger's own local y plus 10 becomes the bridge's local y: a trigger at local y 2 sends
    // the bridge to local y 12, whatever height the bridge starts from.
    sc::Tween::MoveTo(*bridge, sc::AxisValues::y(transform().localPosition().y + kRise),
                      {.time = kTravelTime,
                       .delay = kStartDelay,
                       .ease = sc::EaseType::linear,
                       .loop = sc::LoopType::pingPong,
                       .isLocal = true});
}

}  // namespace game
