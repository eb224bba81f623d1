#pragma once
// Drives its object left and right with the keyboard's "Horizontal" axis, within a lane; the
// window demo's stand-in for a truck.
#include "platform/core/Component.h"

namespace sc::demo {

class DemoDriver : public Component {
  public:
    float speed = 6.0f;  // world units per second at full axis
    float minX = -10.0f;
    float maxX = 10.0f;

    static void Reflect(TypeBuilder<DemoDriver>& t) {
        t.field("speed", &DemoDriver::speed)
            .field("minX", &DemoDriver::minX)
            .field("maxX", &DemoDriver::maxX);
    }

    void Update() override;
};

}  // namespace sc::demo
