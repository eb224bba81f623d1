/*
 * On contact with the truck, hands it to LevelTrigger to be carried and remembers which truck that
 * was.
 */
#include "game/level/movingpathShip.h"

#include "game/level/LevelTrigger.h"
#include "platform/physics2d/Collision2D.h"

namespace game {

void movingpathShip::Reflect(sc::TypeBuilder<movingpathShip>& t) {
    t.field("isAttached", &movingpathShip::isAttached);
}

void movingpathShip::OnCollisionEnter2D(const sc::Collision2D& collision) {
    if (!LevelTrigger::isPartOfTruck(collision.gameObject())) return;
    // Body and wheels can each collide, so later contacts of the same truck stop here, even after
    // its release.
    if (isAttached && picked_.get() == LevelTrigger::truck()) return;
    LevelTrigger::carryTruck(gameObject());
    isAttached = true;
    picked_ = LevelTrigger::truck();
}

}  // namespace game
