#pragma once
// The root of a piece of UI. Objects below a Canvas are placed in canvas units relative to the
// Canvas object (origin at the bottom-left of the screen, y up): a 1920 × 1080 reference canvas
// scaled to the window as the input module's CanvasMapping does, so pointers and drawing agree.
// Canvases draw in order of sortingOrder (then hierarchy order), over every camera.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sc {

class Canvas : public Component {
  public:
    static constexpr float kReferenceWidth = 1920.0f;
    static constexpr float kReferenceHeight = 1080.0f;

    int sortingOrder = 0;

    static void Reflect(TypeBuilder<Canvas>& t) { t.field("sortingOrder", &Canvas::sortingOrder); }

    // The screen's size in canvas units now (1920 × 1080 on a 16:9 screen).
    static Vec2 size();
};

}  // namespace sc
