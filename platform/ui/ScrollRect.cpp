/*
 * Keeps three things in step: the stored position, the content's place on the canvas and the
 * scrollbar. Dragging, revealing and scrollbar changes are each turned into a 0..1 position and go
 * through setHorizontalNormalizedPosition(), which measures afresh, shifts the content and then
 * updates the bar.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Scrollbar.h"

namespace sc {

void ScrollRect::Reflect(TypeBuilder<ScrollRect>& t) {
    t.field("content", &ScrollRect::content)
        .field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
        .op("setHorizontalNormalizedPosition", &ScrollRect::setHorizontalNormalizedPosition);
}

bool ScrollRect::measure(Extent& out) {
    const Graphic* view = GetComponent<Graphic>();
    SceneObject* strip = content.get();
    if (!view || !strip) return false;
    const UiPlacement window = view->placement();
    out.viewLeft = window.center.x - window.size.x * 0.5f;
    out.viewWidth = window.size.x;
    graphics_.clear();
    strip->GetComponentsInChildren(graphics_);
    float left = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest();
    for (const Graphic* g : graphics_) {
        const UiPlacement p = g->placement();
        left = std::min(left, p.center.x - p.size.x * 0.5f);
        right = std::max(right, p.center.x + p.size.x * 0.5f);
    }
    // With no Graphic below the content the two limits keep their starting extremes, so left stays
    // above right.
    if (left > right) return false;
    out.contentLeft = left;
    out.contentWidth = right - left;
    return true;
}

void ScrollRect::setHorizontalNormalizedPosition(float position) {
    // Stored before measuring, so the request is kept even when there is nothing to measure yet.
    position_ = std::isfinite(position) ? std::clamp(position, 0.0f, 1.0f) : 0.0f;
    Extent e;
    if (!measure(e)) return;
    // With the view at 100, 400 wide, and content 1000 wide, travel is 600 and position 0.5 puts
    // the content's left at -200. Content narrower than the view stays at the view's left.
    const float wantedLeft = e.viewLeft - position_ * std::max(e.travel(), 0.0f);
    Canvas* canvas = content->GetComponentInParent<Canvas>();
    shiftOnCanvas(content->transform(), canvas, Vec2(wantedLeft - e.contentLeft, 0.0f));
    e.contentLeft = wantedLeft;
    syncScrollbar(e);
}

void ScrollRect::reveal(const UiPlacement& target, float margin) {
    Extent e;
    if (!measure(e) || e.travel() <= 0.0f) return;
    const float left = target.center.x - target.size.x * 0.5f - margin;
    const float right = target.center.x + target.size.x * 0.5f + margin;
    const float viewRight = e.viewLeft + e.viewWidth;
    float shift = 0.0f;  // canvas units the content moves
    if (right - left >= e.viewWidth)
        shift = e.viewLeft + e.viewWidth * 0.5f - target.center.x;
    else if (left < e.viewLeft)
        shift = e.viewLeft - left;
    else if (right > viewRight)
        shift = viewRight - right;
    if (shift == 0.0f) return;
    // Continuing that case, a target ending at 560 with margin needs a shift of -60, so the
    // content's left becomes -260 and the position 360 / 600 = 0.6.
    setHorizontalNormalizedPosition((e.viewLeft - (e.contentLeft + shift)) / e.travel());
}

void ScrollRect::syncScrollbar(const Extent& extent) {
    Scrollbar* bar = horizontalScrollbar.get();
    if (!bar) return;
    bar->value = position_;
    bar->size = extent.travel() > 0.0f ? extent.viewWidth / extent.contentWidth : 1.0f;
    // Remembered so that LateUpdate() doesn't take this write for a change made by the user.
    seenScrollbarValue_ = bar->value;
    bar->placeHandle();
}

void ScrollRect::Start() {
    const Scrollbar* bar = horizontalScrollbar.get();
    setHorizontalNormalizedPosition(bar ? bar->clampedValue() : position_);
}

void ScrollRect::LateUpdate() {
    // The scrollbar was dragged (or set by game code) since we last looked.
    const Scrollbar* bar = horizontalScrollbar.get();
    // If measuring fails, the seen value stays behind and the change is tried again next frame.
    if (bar && bar->value != seenScrollbarValue_) setHorizontalNormalizedPosition(bar->clampedValue());
}

void ScrollRect::OnDrag(const PointerEvent& event) {
    Extent e;
    if (!measure(e) || e.travel() <= 0.0f) return;
    const float newLeft = e.contentLeft + event.delta.x;
    setHorizontalNormalizedPosition((e.viewLeft - newLeft) / e.travel());
}

}  // namespace sc
