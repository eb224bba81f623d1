#pragma once
// Generated pictures for textures and sprites; the game downloads none. Sizes are in pixels.
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/render/Bitmap.h"

namespace sc {

class TextureFactory {
  public:
    static Bitmap solid(int width, int height, const Color& color);
    // `top` on the first row, `bottom` on the last.
    static Bitmap verticalGradient(int width, int height, const Color& top, const Color& bottom);
    // `left` in the first column, `right` in the last.
    static Bitmap horizontalGradient(int width, int height, const Color& left, const Color& right);
    // Bands `period` pixels apart, half of each in `a` and half in `b`; vertical bands unless
    // `horizontal`.
    static Bitmap stripes(int width, int height, const Color& a, const Color& b, int period,
                          bool horizontal = false);
    // Smooth value noise between `low` and `high`, on a grid of `cellSize` pixels, with a second
    // finer octave; the same seed gives the same picture, and it tiles when the size is a
    // multiple of the cell size.
    static Bitmap valueNoise(int width, int height, int cellSize, std::uint32_t seed, const Color& low,
                             const Color& high);
    // A beam: brightest (white) along the middle row, fading to transparent `color` at the top and
    // bottom rows; dashes along the width make a scrolling texture offset visible.
    static Bitmap beam(int width, int height, const Color& color, int dashes = 4);
    // A round white dot, opaque in the middle and fading out smoothly to its rim.
    static Bitmap particleDot(int size);
    // A filled star with `points` tips, inner radius `innerRatio` of the outer, smoothed edges.
    static Bitmap star(int size, const Color& color, int points = 5, float innerRatio = 0.45f);
    // A rectangle with rounded corners of `radius` pixels and smoothed edges: buttons and panels.
    static Bitmap roundedRect(int width, int height, int radius, const Color& color);
    // A white rounded square of side `size` for nine-slicing (UiSlice): the shape inset by
    // `margin` pixels of soft shadow that falls a little downwards, with a darker rim `outline`
    // pixels wide and a light shade from top to bottom. Margin and outline 0: the flat shape.
    static Bitmap roundedPanel(int size, int radius, int margin, int outline);
    // A white padlock: a round shackle over a rounded body with a keyhole cut through it.
    static Bitmap padlock(int size);
};

}  // namespace sc
