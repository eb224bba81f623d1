#pragma once
// A one-shot trigger that lets go of the truck (off a carrying ship) and switches itself off.
#include "platform/core/Component.h"

namespace game {

class movingBridgeExitTrigger : public sc::Component {
  public:
    static void Reflect(sc::TypeBuilder<movingBridgeExitTrigger>&) {}

    void Start() override;
    void OnTriggerEnter2D(sc::Collider2D& other) override;
};

}  // namespace game
