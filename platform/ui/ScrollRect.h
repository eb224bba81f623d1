#pragma once
// A horizontal strip that scrolls its `content` object: dragged with a pointer (anywhere over
// the strip, buttons in it included) or through a Scrollbar whose value follows along. The
// strip's own Graphic is the visible window; the content's extent is the union of the Graphics
// below the content object. Position 0 shows the content's left end, 1 its right end.
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/UiPlacement.h"

namespace sc {

class Scrollbar;
class Graphic;

class ScrollRect : public Component, public DragHandler {
  public:
    Ref<SceneObject> content;
    Ref<Scrollbar> horizontalScrollbar;

    static void Reflect(TypeBuilder<ScrollRect>& t);

    float horizontalNormalizedPosition() const { return position_; }
    // Moves the content there (clamped to 0..1) and the scrollbar with it.
    void setHorizontalNormalizedPosition(float position);
    // Scrolls the least distance that brings `target` (canvas units), with `margin` units to
    // spare on each side, inside the window, as far as the content reaches; one wider than the
    // window is centred. The focus keeps its button in view this way.
    void reveal(const UiPlacement& target, float margin);

    void Start() override;
    void LateUpdate() override;
    void OnDrag(const PointerEvent& event) override;

  private:
    struct Extent {
        float viewLeft = 0, viewWidth = 0;
        float contentLeft = 0, contentWidth = 0;
        float travel() const { return contentWidth - viewWidth; }
    };
    bool measure(Extent& out);
    void syncScrollbar(const Extent& extent);

    float position_ = 0.0f;
    float seenScrollbarValue_ = -1.0f;  // the scrollbar value last applied or set
    std::vector<Graphic*> graphics_;    // scratch
};

}  // namespace sc
