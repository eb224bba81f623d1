#pragma once
// A value picked along a bar, left (minValue) to right (maxValue): a volume, say. It needs a
// Graphic on its object (the track); `fill` (an Image filled horizontally) and `handle` show the
// value and follow it every frame. Pressing or dragging on the track sets the value where the
// pointer is. A Button on the same object lets the keyboard and pad focus land on it: while it
// has the focus, left and right (arrows, d-pad, stick) step the value by `step` instead of
// moving the focus. Every change of value runs `onValueChanged` with the new value as the
// calls' int and float argument.
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/ButtonCall.h"
#include "platform/ui/DragHandler.h"

namespace sc {

class Slider : public Component, public DragHandler {
  public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    bool wholeNumbers = false;  // the value is rounded to a whole number
    float step = 0.1f;          // what one left or right press moves it by
    Ref<SceneObject> fill;
    Ref<SceneObject> handle;
    std::vector<ButtonCall> onValueChanged;

    static void Reflect(TypeBuilder<Slider>& t) {
        t.field("minValue", &Slider::minValue)
            .field("maxValue", &Slider::maxValue)
            .field("value", &Slider::value)
            .field("wholeNumbers", &Slider::wholeNumbers)
            .field("step", &Slider::step)
            .field("fill", &Slider::fill)
            .field("handle", &Slider::handle)
            .field("onValueChanged", &Slider::onValueChanged);
    }

    // Clamped to the range (and rounded with wholeNumbers); runs onValueChanged when it changed.
    void setValue(float v);
    // The same without running onValueChanged: for showing a stored value.
    void setValueWithoutNotify(float v);
    // One step to the right (+1) or left (-1).
    void stepBy(int direction);
    // Where the value sits along the bar, 0..1.
    float normalizedValue() const;

    void LateUpdate() override { show(); }
    void OnPointerDown(const PointerEvent& event) override { follow(event); }
    void OnDrag(const PointerEvent& event) override { follow(event); }

  private:
    float clampToRange(float v) const;
    void follow(const PointerEvent& event);
    void show();
};

}  // namespace sc
