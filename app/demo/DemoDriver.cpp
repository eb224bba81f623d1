/*
 * Moves the object along x by the input axis, leaving y and z alone.
 */
#include "app/demo/DemoDriver.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace sc::demo {

void DemoDriver::Update() {
    Vec3 p = transform().position();
    // The new position is clamped, not the step, so an object placed outside the lane is brought
    // back.
    p.x = std::clamp(p.x + Input::GetAxis("Horizontal") * speed * Time::deltaTime(), minX, maxX);
    transform().setPosition(p);
}

}  // namespace sc::demo
