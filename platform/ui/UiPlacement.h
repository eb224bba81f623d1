#pragma once
// Where a UI element sits on the screen: centre, size and turn, in the pointers' canvas units
// (its canvas's own units converted, anchors applied), so hit tests, focus and drawing agree.
#include "platform/core/Math.h"
#include "platform/render/RenderList.h"

namespace sc {

class Transform;
class Canvas;

struct UiPlacement {
    Vec2 center{0.0f};
    Vec2 size{0.0f};        // after the object's scale relative to its canvas
    float rotation = 0.0f;  // degrees, counter-clockwise
    float unit = 1.0f;      // pointer canvas units per unit of the element's canvas (font sizes)

    UiRect rect() const { return {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y}; }
    // The turned rectangle holds `point` (edges included).
    bool contains(const Vec2& point) const;

    // An element of `size` on the object of `transform`, placed relative to `canvas` (or in world
    // units when there is none).
    static UiPlacement of(const Transform& transform, const Canvas* canvas, const Vec2& size);
};

// The position of the object of `transform` in pointer canvas units, anchors applied (world units
// without a canvas).
Vec2 canvasPosition(const Transform& transform, const Canvas* canvas);
// Moves the object of `transform` by `delta` pointer canvas units.
void shiftOnCanvas(Transform& transform, const Canvas* canvas, const Vec2& delta);

}  // namespace sc
