/*
 * Shifts the line material's texture offset a little each frame.
 */
#include "app/demo/DemoBeam.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/render/LineRenderer.h"

namespace sc::demo {

void DemoBeam::Update() {
    LineRenderer* line = GetComponent<LineRenderer>();
    if (!line) return;
    Vec2& offset = line->material.textureOffset;
    // The wrap keeps the offset between -1 and 1, so it does not lose precision over time.
    offset.x = std::fmod(offset.x - speed * Time::deltaTime(), 1.0f);
}

}  // namespace sc::demo
