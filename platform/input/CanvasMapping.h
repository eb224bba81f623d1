#pragma once
// Window pixels to UI canvas units. The UI is laid out on a 1920 × 1080 reference canvas that is
// scaled uniformly, matching width and height half each: one canvas unit is
//     scale = sqrt((windowWidth / 1920) × (windowHeight / 1080)) pixels,
// the geometric mean of the two ratios. A 16:9 window therefore shows exactly 1920 × 1080 units;
// a wider window shows more units across and fewer down, a narrower one the other way round.
// Canvas origin is the window's bottom-left corner, y up; pixel origin is the top-left, y down.
// A canvas may set its own match rule (`CanvasMatch`): the pointer positions stay in the units of
// the default rule above, and the UI module converts each canvas's units into them.
#include "platform/core/Math.h"

namespace sc {

// How a canvas's scale follows the reference size. `widthOrHeight` blends the two ratios in log
// space: 0 matches the width (1920 units across), 1 the height (1080 units down), 0.5 is the
// geometric mean. `expand` takes the smaller ratio instead, so the canvas is never smaller than
// 1920 × 1080 in either direction: everything laid out on the reference fits every window.
struct CanvasMatch {
    float widthOrHeight = 0.5f;
    bool expand = false;
};

class CanvasMapping {
  public:
    static constexpr float ReferenceWidth = 1920;
    static constexpr float ReferenceHeight = 1080;

    CanvasMapping() : CanvasMapping(1920, 1080) {}
    // Sizes below one pixel count as one.
    CanvasMapping(int windowWidth, int windowHeight, CanvasMatch match = {});

    int windowWidth() const { return width_; }
    int windowHeight() const { return height_; }
    // Pixels per canvas unit.
    float scale() const { return scale_; }
    // The window's size in canvas units.
    Vec2 canvasSize() const;

    Vec2 toCanvas(Vec2 pixels) const;
    Vec2 toPixels(Vec2 canvas) const;

  private:
    int width_;
    int height_;
    float scale_;
};

}  // namespace sc
