#pragma once
// Pins a UI element to a point of its canvas's real rectangle. The object's position is still
// written for the 1920 × 1080 reference; its anchor keeps the distance to that corner, edge or
// centre as the canvas grows or shrinks with the window. Children move with their parent's
// anchor; one with an anchor of its own follows that one instead. Stretch (both ways), StretchWidth and
// StretchHeight stay centred and grow the element's own Graphics by what the canvas gained over the
// reference.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sc {

class Canvas;
class Transform;

enum class UiAnchorPoint {
    BottomLeft,
    Bottom,
    BottomRight,
    Left,
    Center,
    Right,
    TopLeft,
    Top,
    TopRight,
    Stretch,
    StretchWidth,
    StretchHeight,
};

class UiAnchor : public Component {
  public:
    UiAnchorPoint anchor = UiAnchorPoint::Center;

    static void Reflect(TypeBuilder<UiAnchor>& t) { t.field("anchor", &UiAnchor::anchor); }

    // Where on the canvas the anchor sits: 0..1 across and up.
    Vec2 fraction() const;
    // Which axes the element's size follows the canvas in (1) or not (0).
    Vec2 stretch() const;
};

// The shift, in `canvas`'s own units, that the nearest anchor at or above `transform` (below the
// canvas) gives it against the reference layout.
Vec2 anchorShift(const Transform& transform, const Canvas& canvas);
// What the own anchor of `transform`'s object adds to its Graphics' size, canvas units.
Vec2 anchorGrowth(const Transform& transform, const Canvas& canvas);

}  // namespace sc
