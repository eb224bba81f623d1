#pragma once
// Window pixels to UI canvas units. The UI is laid out on a 1920 × 1080 reference canvas that is
// scaled uniformly, matching width and height half each: one canvas unit is
//     scale = sqrt((windowWidth / 1920) × (windowHeight / 1080)) pixels,
// the geometric mean of the two ratios. A 16:9 window therefore shows exactly 1920 × 1080 units;
// a wider window shows more units across and fewer down, a narrower one the other way round.
// Canvas origin is the window's bottom-left corner, y up; pixel origin is the top-left, y down.
#include "platform/core/Math.h"

namespace sc {

class CanvasMapping {
  public:
    static constexpr float ReferenceWidth = 1920;
    static constexpr float ReferenceHeight = 1080;

    CanvasMapping() : CanvasMapping(1920, 1080) {}
    // Sizes below one pixel count as one.
    CanvasMapping(int windowWidth, int windowHeight);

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
