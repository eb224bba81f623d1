/*
 * Builds the focus frame from four thin quads, one per side of the enlarged placement, with their
 * offsets and rotation following the placement's angle in degrees.
 */
#include "platform/ui/FocusHighlight.h"

#include <array>
#include <cmath>

#include "platform/render/RenderList.h"
#include "platform/ui/UiPlacement.h"

namespace sc::focus_highlight {

void addFrame(RenderList& list, const UiPlacement& around) {
    const Vec2 outer = around.size + Vec2(2.0f * kReach);
    const Vec2 half = outer * 0.5f - Vec2(kThickness * 0.5f);  // from the centre to each side's middle
    const float turn = glm::radians(around.rotation);
    const Vec2 right(std::cos(turn), std::sin(turn));
    const Vec2 up(-right.y, right.x);
    struct Side {
        Vec2 offset;
        Vec2 size;
    };
    // The left and right bars are shorter by two thicknesses, so they fit between the top and
    // bottom ones without overlapping. Around a 200 × 80 button, outer is 226 × 106 and these bars
    // are 92 long.
    const std::array<Side, 4> sides = {{
        {up * half.y, {outer.x, kThickness}},
        {-up * half.y, {outer.x, kThickness}},
        {-right * half.x, {kThickness, outer.y - 2.0f * kThickness}},
        {right * half.x, {kThickness, outer.y - 2.0f * kThickness}},
    }};
    for (const Side& s : sides) {
        const Vec2 c = around.center + s.offset;
        UiQuad& quad =
            list.addQuad({c.x - s.size.x * 0.5f, c.y - s.size.y * 0.5f, s.size.x, s.size.y}, kColor);
        quad.rotation = around.rotation;
    }
}

}  // namespace sc::focus_highlight
