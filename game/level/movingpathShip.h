#pragma once
// A ship that picks the truck up: on the first collision with the truck (its body or a wheel),
// the truck becomes a child of the ship (keeping its world position) and rides along until an
// exit trigger lets go of it. The ship never picks the same truck up a second time; the truck
// made anew at a save point after a crash is a new truck, and is picked up when it drives on.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class movingpathShip : public sc::Component {
  public:
    static void Reflect(sc::TypeBuilder<movingpathShip>& t);

    void OnCollisionEnter2D(const sc::Collision2D& collision) override;

  private:
    bool isAttached = false;           // the truck has been picked up
    sc::Ref<sc::SceneObject> picked_;  // the truck picked up (empty once that truck is gone)
};

}  // namespace game
