/*
 * Turns the canvas's size difference from the reference layout into a shift and a growth for an
 * element. The shift is inherited from the nearest enabled anchor, while growth comes from the
 * object's own anchor alone.
 */
#include "platform/ui/UiAnchor.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace sc {

namespace {

Vec2 referenceGain(const Canvas& canvas) {
    // A canvas 2120 wide gains 200 over the 1920 reference: a Right anchor shifts by 200, a
    // centred one by 100. A smaller canvas gives negative values.
    return canvas.extent() - Vec2(Canvas::kReferenceWidth, Canvas::kReferenceHeight);
}

const UiAnchor* anchorOf(const SceneObject& object) {
    const auto* anchor = object.GetComponent<UiAnchor>();
    return anchor && anchor->enabled() ? anchor : nullptr;
}

}  // namespace

Vec2 UiAnchor::fraction() const {
    switch (anchor) {
        case UiAnchorPoint::BottomLeft:
            return {0.0f, 0.0f};
        case UiAnchorPoint::Bottom:
            return {0.5f, 0.0f};
        case UiAnchorPoint::BottomRight:
            return {1.0f, 0.0f};
        case UiAnchorPoint::Left:
            return {0.0f, 0.5f};
        case UiAnchorPoint::Right:
            return {1.0f, 0.5f};
        case UiAnchorPoint::TopLeft:
            return {0.0f, 1.0f};
        case UiAnchorPoint::Top:
            return {0.5f, 1.0f};
        case UiAnchorPoint::TopRight:
            return {1.0f, 1.0f};
        // Center and the stretch kinds share the midpoint. With a gain of 200, StretchWidth shifts
        // by 100 and grows by 200, so the left edge stays put and the right one moves by 200.
        default:
            return {0.5f, 0.5f};
    }
}

Vec2 UiAnchor::stretch() const {
    switch (anchor) {
        case UiAnchorPoint::Stretch:
            return {1.0f, 1.0f};
        case UiAnchorPoint::StretchWidth:
            return {1.0f, 0.0f};
        case UiAnchorPoint::StretchHeight:
            return {0.0f, 1.0f};
        default:
            return {0.0f, 0.0f};
    }
}

Vec2 anchorShift(const Transform& transform, const Canvas& canvas) {
    const SceneObject& root = canvas.gameObject();
    // The nearest anchor decides: a child's own anchor is to the canvas, not to its parent.
    for (const SceneObject* o = &transform.gameObject(); o && o != &root; o = o->parent()) {
        // A disabled anchor is passed over and the search goes on upward, stopping before the
        // canvas's own object.
        if (const UiAnchor* anchor = anchorOf(*o)) return anchor->fraction() * referenceGain(canvas);
    }
    return Vec2(0.0f);
}

Vec2 anchorGrowth(const Transform& transform, const Canvas& canvas) {
    const UiAnchor* anchor = anchorOf(transform.gameObject());
    if (!anchor || anchor->stretch() == Vec2(0.0f)) return Vec2(0.0f);
    return anchor->stretch() * referenceGain(canvas);
}

}  // namespace sc
