#pragma once
// A bar with a handle: value 0..1 says where the handle sits along the bar, size 0..1 how much
// of the bar it covers. It needs a Graphic on its object (the track); the `handle` object is
// moved (and its Graphic sized) to match every frame. Pressing or dragging on the bar moves
// the handle's centre to the pointer.
#include "platform/core/Component.h"
#include "platform/ui/DragHandler.h"

namespace sc {

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Scrollbar : public Component, public DragHandler {
  public:
    float value = 0.0f;
    float size = 0.2f;
    ScrollbarDirection direction = ScrollbarDirection::LeftToRight;
    Ref<SceneObject> handle;

    static void Reflect(TypeBuilder<Scrollbar>& t) {
        t.field("value", &Scrollbar::value)
            .field("size", &Scrollbar::size)
            .field("direction", &Scrollbar::direction)
            .field("handle", &Scrollbar::handle);
    }

    // value and size clamped to 0..1.
    float clampedValue() const;
    float clampedSize() const;
    // Puts the handle where value and size say.
    void placeHandle();

    void LateUpdate() override { placeHandle(); }
    void OnPointerDown(const PointerEvent& event) override { follow(event); }
    void OnDrag(const PointerEvent& event) override { follow(event); }

  private:
    void follow(const PointerEvent& event);
    bool horizontal() const;
    bool reversed() const;
};

}  // namespace sc
