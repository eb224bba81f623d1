#include "game/audio/ScreenPan.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"

namespace game {

float ScreenPan::of(const sc::Vec3& world) {
    const sc::Camera* camera = sc::Camera::main();
    if (!camera) return 0.0f;
    // A screen of 1 × 1 gives x as a fraction of the width.
    const sc::Vec3 screen = camera->WorldToScreenPoint(world, sc::Vec2(1.0f, 1.0f));
    if (!(screen.z > 0.0f) || !std::isfinite(screen.x)) return 0.0f;
    return std::clamp(screen.x * 2.0f - 1.0f, -1.0f, 1.0f) * kEdgePan;
}

}  // namespace game
