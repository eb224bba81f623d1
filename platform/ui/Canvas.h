#pragma once
// The root of a piece of UI. Objects below a Canvas are placed in canvas units relative to the
// Canvas object (origin at the bottom-left of the screen, y up), laid out for a 1920 × 1080
// reference. Each canvas scales to the window by its own match rule (`screenMatchMode`,
// `matchWidthOrHeight`, as CanvasMatch describes); the default is the input module's rule, so
// pointer positions and such a canvas share one set of units. UiAnchor pins elements to the
// canvas's real edges. Canvases draw in order of sortingOrder (then hierarchy order), over every
// camera.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/input/CanvasMapping.h"

namespace sc {

enum class CanvasScaleMode { MatchWidthOrHeight, Expand };

class Canvas : public Component {
  public:
    static constexpr float kReferenceWidth = 1920.0f;
    static constexpr float kReferenceHeight = 1080.0f;

    int sortingOrder = 0;
    CanvasScaleMode screenMatchMode = CanvasScaleMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.5f;  // 0 width, 1 height; with MatchWidthOrHeight only

    static void Reflect(TypeBuilder<Canvas>& t) {
        t.field("sortingOrder", &Canvas::sortingOrder)
            .field("screenMatchMode", &Canvas::screenMatchMode)
            .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    }

    // The screen's size in the pointers' canvas units now (1920 × 1080 on a 16:9 screen).
    static Vec2 size();

    CanvasMatch match() const;
    // The screen's size in this canvas's own units now.
    Vec2 extent() const;
    // Pointer canvas units per unit of this canvas (1 with the default rule).
    float unitScale() const;
};

}  // namespace sc
