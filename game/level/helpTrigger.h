#pragma once
// An invisible hint zone of level 1: the truck entering it while hints are due shows the next
// hint. A zone fires once.
#include "platform/core/Component.h"

namespace game {

class helpTrigger : public sc::Component {
  public:
    static void Reflect(sc::TypeBuilder<helpTrigger>&) {}

    void Start() override;
    void OnTriggerEnter2D(sc::Collider2D& other) override;
};

}  // namespace game
