#pragma once
// An RGBA8 picture in memory, rows from top to bottom (the order PNG files and screenshots use).
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace sc {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba8&) const = default;
    static Rgba8 from(const Color& c);
};

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes

    Bitmap() = default;
    Bitmap(int w, int h, Rgba8 fill = {});

    bool empty() const { return width <= 0 || height <= 0; }
    // (x, y) with y = 0 at the top row; the caller keeps them inside the image.
    Rgba8 at(int x, int y) const;
    void set(int x, int y, Rgba8 c);
};

}  // namespace sc
