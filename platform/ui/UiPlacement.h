#pragma once
// Where a UI element sits on the canvas: centre, size and turn, in canvas units.
#include "platform/core/Math.h"
#include "platform/render/RenderList.h"

namespace sc {

class Transform;
class Canvas;

struct UiPlacement {
    Vec2 center{0.0f};
    Vec2 size{0.0f};        // after the object's scale relative to its canvas
    float rotation = 0.0f;  // degrees, counter-clockwise

    UiRect rect() const { return {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y}; }
    // The turned rectangle holds `point` (edges included).
    bool contains(const Vec2& point) const;

    // An element of `size` on the object of `transform`, placed relative to `canvas` (or in world
    // units when there is none).
    static UiPlacement of(const Transform& transform, const Canvas* canvas, const Vec2& size);
};

// The canvas position of the object of `transform` (world units without a canvas).
Vec2 canvasPosition(const Transform& transform, const Canvas* canvas);
// Moves the object of `transform` by `delta` canvas units.
void shiftOnCanvas(Transform& transform, const Canvas* canvas, const Vec2& delta);

}  // namespace sc
