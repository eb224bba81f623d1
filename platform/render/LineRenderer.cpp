/*
 * Gives range-checked access to a line's points and converts them to world space on demand.
 * SetPosition does not grow the list, so setPositionCount or a direct change to positions has to
 * make room first.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace sc {

void LineRenderer::setPositionCount(int count) {
    // A negative count empties the list instead of becoming a huge unsigned size.
    positions.resize(static_cast<std::size_t>(std::max(count, 0)));
}

void LineRenderer::SetPosition(int index, const Vec3& position) {
    if (index < 0 || index >= positionCount()) {
        log::error("LineRenderer.SetPosition: index " + std::to_string(index) + " outside 0.." +
                   std::to_string(positionCount() - 1) + " on " + gameObject().path());
        return;
    }
    positions[static_cast<std::size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    // Unlike in SetPosition, a bad index is not logged here; it reads as the origin.
    if (index < 0 || index >= positionCount()) return Vec3(0.0f);
    return positions[static_cast<std::size_t>(index)];
}

void LineRenderer::worldPoints(std::vector<Vec3>& out) const {
    if (useWorldSpace) {
        out.insert(out.end(), positions.begin(), positions.end());
        return;
    }
    const Mat4 m = transform().localToWorld();
    // w = 1 makes the object's translation apply to the points.
    for (const Vec3& p : positions)
        out.push_back(Vec3(m * Vec4(p, 1.0f)));
}

}  // namespace sc
