#pragma once
// A ship that picks the truck up: on the first collision with the truck, the truck becomes a
// child of the ship (keeping its world position) and rides along until an exit trigger lets go
// of it. The ship never picks it up a second time.
#include "platform/core/Component.h"

namespace game {

class movingpathShip : public sc::Component {
  public:
    static void Reflect(sc::TypeBuilder<movingpathShip>& t);

    void OnCollisionEnter2D(const sc::Collision2D& collision) override;

  private:
    bool isAttached = false;  // the truck has been picked up
};

}  // namespace game
