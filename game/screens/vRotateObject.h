#pragma once
// Turns its object constantly about its own axes.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace game {

class vRotateObject : public sc::Component {
  public:
    sc::Vec3 rotationSpeed{0, 0, 0};  // degrees per second about local x, y and z

    static void Reflect(sc::TypeBuilder<vRotateObject>& t) {
        t.field("rotationSpeed", &vRotateObject::rotationSpeed);
    }

    void Update() override;
};

}  // namespace game
