#pragma once
// Level content: the truck passing it switches the view from the main camera to the second one.
#include "platform/core/Component.h"

namespace game {

class changeCamera : public sc::Component {
  public:
    void Start() override;
    void OnTriggerEnter2D(sc::Collider2D& other) override;
};

}  // namespace game
