#pragma once
// A trigger-driven bullet: hurts the truck it touches and is removed on touching the ground.
#include "platform/core/Component.h"

namespace game {

class bulletLogic : public sc::Component {
  public:
    void Start() override;
    void OnTriggerEnter2D(sc::Collider2D& other) override;
    void OnCollisionEnter2D(const sc::Collision2D& collision) override;
};

}  // namespace game
