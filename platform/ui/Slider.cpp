/*
 * Each route to a new value ends in setValueWithoutNotify(), which clamps it and redraws;
 * setValue() adds the callbacks. show() also runs every frame, so a value written directly to the
 * field appears on the bar without callbacks running.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

namespace sc {

float Slider::clampToRange(float v) const {
    // Sorted because minValue may be the larger one, which std::clamp doesn't allow.
    const float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
    if (!std::isfinite(v)) v = low;
    v = std::clamp(v, low, high);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValueWithoutNotify(float v) {
    value = clampToRange(v);
    show();
}

void Slider::setValue(float v) {
    const float before = value;
    setValueWithoutNotify(v);
    // Compared after clamping, so stepping further at the end of the range runs no callbacks.
    if (value == before) return;
    // Each call is a copy, leaving the arguments stored in onValueChanged untouched.
    for (ButtonCall call : onValueChanged) {
        call.intArg = static_cast<int>(std::lround(value));
        call.floatArg = value;
        call.invoke(gameObject().path() + " value changed");
    }
}

void Slider::stepBy(int direction) {
    setValue(value + static_cast<float>(direction) * std::fabs(step));
}

float Slider::normalizedValue() const {
    const float span = maxValue - minValue;
    // The span keeps its sign: from 10 to 0, value 7.5 gives -2.5 / -10 = 0.25. Equal ends give 0.
    return span != 0.0f ? std::clamp((clampToRange(value) - minValue) / span, 0.0f, 1.0f) : 0.0f;
}

void Slider::follow(const PointerEvent& event) {
    const Graphic* track = GetComponent<Graphic>();
    if (!track) return;
    const UiPlacement bar = track->placement();
    if (bar.size.x <= 0.0f) return;
    const float along = (event.position.x - (bar.center.x - bar.size.x * 0.5f)) / bar.size.x;
    setValue(minValue + std::clamp(along, 0.0f, 1.0f) * (maxValue - minValue));
}

void Slider::show() {
    const Graphic* track = GetComponent<Graphic>();
    if (!track) return;
    const float at = normalizedValue();
    if (SceneObject* f = fill.get()) {
        if (auto* image = f->GetComponent<Image>()) image->fillAmount = at;
    }
    if (SceneObject* h = handle.get()) {
        const UiPlacement bar = track->placement();
        // With the bar centred at 300 and 200 wide, 0.25 lands at 250; at 0 and 1 the handle's
        // centre sits on the track's ends.
        const Vec2 target(bar.center.x + (at - 0.5f) * bar.size.x, bar.center.y);
        const Canvas* canvas = track->canvas();
        const Graphic* handleGraphic = h->GetComponent<Graphic>();
        const Vec2 now =
            handleGraphic ? handleGraphic->placement().center : canvasPosition(h->transform(), canvas);
        shiftOnCanvas(h->transform(), canvas, target - now);
    }
}

}  // namespace sc
