#pragma once
// A body that hangs still (kinematic, unaffected by gravity) until something collides with it,
// then falls and moves freely for good. Needs a 2D rigid body on its own object.
#include "platform/core/Component.h"

namespace game {

class HitDetector : public sc::Component {
  public:
    static void Reflect(sc::TypeBuilder<HitDetector>&) {}

    void Start() override;
    void OnCollisionEnter2D(const sc::Collision2D& collision) override;
};

}  // namespace game
