/*
 * Fills, reads and writes an RGBA8 pixel buffer, four bytes per pixel in row order, and converts
 * float colours to bytes.
 */
#include "platform/render/Bitmap.h"

#include <algorithm>
#include <cmath>

namespace sc {

namespace {
// Clamps before scaling, so out-of-range colours saturate instead of wrapping; 0.5 gives 127.5,
// rounded to 128.
std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

Rgba8 Rgba8::from(const Color& c) {
    return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
}

// Negative sizes become 0, which leaves an empty buffer.
Bitmap::Bitmap(int w, int h, Rgba8 fill) : width(std::max(w, 0)), height(std::max(h, 0)) {
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = fill.r;
        pixels[i + 1] = fill.g;
        pixels[i + 2] = fill.b;
        pixels[i + 3] = fill.a;
    }
}

// No bounds check: in a picture 10 wide, (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
Rgba8 Bitmap::at(int x, int y) const {
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

void Bitmap::set(int x, int y, Rgba8 c) {
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    pixels[i] = c.r;
    pixels[i + 1] = c.g;
    pixels[i + 2] = c.b;
    pixels[i + 3] = c.a;
}

}  // namespace sc
