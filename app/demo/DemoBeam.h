#pragma once
// Scrolls the texture of the LineRenderer on its object along the beam, so the dashes run.
#include "platform/core/Component.h"

namespace sc::demo {

class DemoBeam : public Component {
  public:
    float speed = 1.5f;  // texture lengths per second

    static void Reflect(TypeBuilder<DemoBeam>& t) { t.field("speed", &DemoBeam::speed); }

    void Update() override;
};

}  // namespace sc::demo
