/*
 * Converts both ways between a 0..1 value and a place on the track: placeHandle() goes from value
 * to handle, follow() from pointer to value and then on to placeHandle(). Both take the handle's
 * length off the track first, so the handle stays within the bar.
 */
#include "platform/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace sc {

namespace {

float clamp01(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

float Scrollbar::clampedValue() const {
    return clamp01(value);
}
float Scrollbar::clampedSize() const {
    return clamp01(size);
}

bool Scrollbar::horizontal() const {
    return direction == ScrollbarDirection::LeftToRight || direction == ScrollbarDirection::RightToLeft;
}

bool Scrollbar::reversed() const {
    // Canvas axes run right and up, so these two directions start at the axis's high end.
    return direction == ScrollbarDirection::RightToLeft || direction == ScrollbarDirection::TopToBottom;
}

void Scrollbar::placeHandle() {
    SceneObject* h = handle.get();
    const Graphic* track = GetComponent<Graphic>();
    if (!h || !track) return;
    const UiPlacement bar = track->placement();
    const int axis = horizontal() ? 0 : 1;
    const float length = bar.size[axis];
    const float handleLength = length * clampedSize();
    // On a 200 long track with size 0.2 the handle is 40 long; value 1 gives along 160, a centre
    // 180 from the start and an offset of 80, or -80 when reversed.
    const float along = clampedValue() * (length - handleLength);
    const float fromStart = along + handleLength * 0.5f;
    // Centre of the handle, measured from the bar's centre.
    const float offset = reversed() ? length * 0.5f - fromStart : fromStart - length * 0.5f;

    Graphic* handleGraphic = h->GetComponent<Graphic>();
    Vec2 target = bar.center;
    target[axis] += offset;
    if (handleGraphic) {
        const UiPlacement now = handleGraphic->placement();
        // The handle's own scale is kept; only its length along the bar changes.
        const float scale =
            handleGraphic->size[axis] > 0.0f ? now.size[axis] / handleGraphic->size[axis] : 1.0f;
        // Graphic size is stored before scale: a handle of size 50 measuring 100 has scale 2, so a
        // length of 40 is stored as 20. The floor avoids dividing by zero.
        handleGraphic->size[axis] = handleLength / std::max(scale, 1e-6f);
        shiftOnCanvas(h->transform(), track->canvas(), target - now.center);
    } else {
        const Canvas* canvas = track->canvas();
        shiftOnCanvas(h->transform(), canvas, target - canvasPosition(h->transform(), canvas));
    }
}

void Scrollbar::follow(const PointerEvent& event) {
    const Graphic* track = GetComponent<Graphic>();
    if (!track) return;
    const UiPlacement bar = track->placement();
    const int axis = horizontal() ? 0 : 1;
    const float length = bar.size[axis];
    const float handleLength = length * clampedSize();
    const float travel = length - handleLength;
    // A handle that fills the track has nowhere to go, so the value stays and the division below
    // is avoided.
    if (travel <= 0.0f) return;
    float fromStart = event.position[axis] - (bar.center[axis] - length * 0.5f);
    if (reversed()) fromStart = length - fromStart;
    value = clamp01((fromStart - handleLength * 0.5f) / travel);
    placeHandle();
}

}  // namespace sc
