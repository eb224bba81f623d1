/*
 * Paints textures pixel by pixel from formulas, with no input but the arguments. Shapes given as
 * an inside test go through a shared sampler that turns the share of a pixel they cover into
 * alpha; panels use a signed distance instead, since their rim and shadow need to know how far a
 * pixel is from the edge. Noise comes from a hash of grid coordinates, so equal arguments give
 * equal pictures. Loops run over the bitmap's own size, and parameters that would lead to a
 * division by zero or an invalid clamp are limited first.
 */
#include "platform/render/TextureFactory.h"

#include <algorithm>
#include <cmath>

namespace sc {

namespace {

constexpr float kPi = 3.14159265358979323846f;

Color mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// 0 at the first of `count` steps, 1 at the last.
float ramp(int i, int count) {
    // A single step counts as the first one, which also avoids dividing by zero.
    return count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
}

// Smoothstep for t in 0..1: its slope is zero at both ends, so noise cells meet without a visible
// crease and fades start and stop softly.
float smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

// Deterministic lattice value in 0..1.
float lattice(int x, int y, std::uint32_t seed) {
    // Unsigned arithmetic wraps on overflow, so the hash is well defined for large coordinates.
    // Its low 24 bits fit a float exactly, and dividing by the largest such value gives 0..1 with
    // both ends included.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

// Blends the lattice values at the four corners of the cell around (x, y), first along x on both
// edges, then along y. With a cell of 16, x = 24 gives fx = 1.5: corner columns 1 and 2, mixed
// half and half.
float noiseAt(float x, float y, int cell, int wrapX, int wrapY, std::uint32_t seed) {
    const float fx = x / static_cast<float>(cell);
    const float fy = y / static_cast<float>(cell);
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const float tx = smooth(fx - static_cast<float>(x0));
    const float ty = smooth(fy - static_cast<float>(y0));
    auto v = [&](int gx, int gy) {
        // Wrapping the indices makes the far edge meet the near one: with wrapX = 8, column 8
        // reads column 0. Adding the wrap before the second modulo keeps negative indices in range
        // too.
        return lattice(((gx % wrapX) + wrapX) % wrapX, ((gy % wrapY) + wrapY) % wrapY, seed);
    };
    const float top = v(x0, y0) + (v(x0 + 1, y0) - v(x0, y0)) * tx;
    const float bottom = v(x0, y0 + 1) + (v(x0 + 1, y0 + 1) - v(x0, y0 + 1)) * tx;
    return top + (bottom - top) * ty;
}

// Coverage of a shape at pixel (x, y) from 4x4 samples, so edges come out smooth.
template <class Inside>
float coverage(int x, int y, Inside inside) {
    // The samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel both ways. A shape covering
    // its left half gets 8 of 16 hits, so 0.5.
    int hits = 0;
    for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
            if (inside(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4.0f,
                       static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4.0f))
                ++hits;
        }
    }
    return static_cast<float>(hits) / 16.0f;
}

}  // namespace

Bitmap TextureFactory::solid(int width, int height, const Color& color) {
    return Bitmap(width, height, Rgba8::from(color));
}

Bitmap TextureFactory::verticalGradient(int width, int height, const Color& top, const Color& bottom) {
    Bitmap img(width, height);
    for (int y = 0; y < img.height; ++y) {
        const Rgba8 c = Rgba8::from(mix(top, bottom, ramp(y, img.height)));
        for (int x = 0; x < img.width; ++x)
            img.set(x, y, c);
    }
    return img;
}

Bitmap TextureFactory::horizontalGradient(int width, int height, const Color& left, const Color& right) {
    Bitmap img(width, height);
    for (int x = 0; x < img.width; ++x) {
        const Rgba8 c = Rgba8::from(mix(left, right, ramp(x, img.width)));
        for (int y = 0; y < img.height; ++y)
            img.set(x, y, c);
    }
    return img;
}

Bitmap TextureFactory::stripes(int width, int height, const Color& a, const Color& b, int period,
                               bool horizontal) {
    Bitmap img(width, height);
    // At least 2, so that period / 2 is at least 1 and the modulo does not divide by zero. An odd
    // period gives the spare pixel to b: with 5, two pixels of a and three of b.
    period = std::max(period, 2);
    const Rgba8 ca = Rgba8::from(a), cb = Rgba8::from(b);
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            const int along = horizontal ? y : x;
            img.set(x, y, (along % period) < period / 2 ? ca : cb);
        }
    }
    return img;
}

Bitmap TextureFactory::valueNoise(int width, int height, int cellSize, std::uint32_t seed, const Color& low,
                                  const Color& high) {
    Bitmap img(width, height);
    cellSize = std::max(cellSize, 2);
    const int fine = std::max(cellSize / 2, 1);
    // Cells needed to cover the picture, rounded up: 128 px with cells of 16 gives (128 + 15) / 16
    // = 8, and 130 px gives 9.
    const int wrapX = std::max((img.width + cellSize - 1) / cellSize, 1);
    const int wrapY = std::max((img.height + cellSize - 1) / cellSize, 1);
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            // The weights add up to 1, so v stays in 0..1 and the colour between low and high. The
            // finer octave has cells half as wide, hence twice the wrap count, and the next seed
            // gives it a pattern of its own.
            const float v = noiseAt(fx, fy, cellSize, wrapX, wrapY, seed) * (2.0f / 3.0f) +
                            noiseAt(fx, fy, fine, wrapX * 2, wrapY * 2, seed + 1u) * (1.0f / 3.0f);
            img.set(x, y, Rgba8::from(mix(low, high, v)));
        }
    }
    return img;
}

Bitmap TextureFactory::beam(int width, int height, const Color& color, int dashes) {
    Bitmap img(width, height);
    dashes = std::max(dashes, 1);
    for (int y = 0; y < img.height; ++y) {
        // 0 in the middle row, 1 at the top and bottom rows.
        const float across = std::fabs(ramp(y, img.height) * 2.0f - 1.0f);
        // Two falloffs across the beam: glow drives alpha over the full height, while core whitens
        // the colour near the middle and reaches 0 at across = 0.4. At across = 0.2, core is 0.5
        // squared = 0.25 and glow about 0.72.
        const float glow = std::pow(1.0f - across, 1.5f);
        const float core = std::pow(std::max(1.0f - across * 2.5f, 0.0f), 2.0f);
        for (int x = 0; x < img.width; ++x) {
            // Dashes: a soft bright pulse per dash period along u, never fully dark.
            const float phase =
                static_cast<float>(x) / static_cast<float>(img.width) * static_cast<float>(dashes);
            // Swings between 0.1 and 1, with the peak in the middle of a dash. At width 64 with 4
            // dashes a dash is 16 px: x = 0 gives 0.1 and x = 8, phase 0.5, gives 1.
            const float dash = 0.55f + 0.45f * std::cos((phase - std::floor(phase) - 0.5f) * 2.0f * kPi);
            Color c = mix(color, Color::white(), core);
            c.a = std::clamp(glow * dash, 0.0f, 1.0f);
            img.set(x, y, Rgba8::from(c));
        }
    }
    return img;
}

Bitmap TextureFactory::particleDot(int size) {
    Bitmap img(size, size);
    const float r = static_cast<float>(img.width) * 0.5f;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            // Offsets are taken from the pixel's centre and scaled so that d is 1 at the rim. In
            // the picture's corners d exceeds 1, and the clamp below makes those pixels
            // transparent.
            const float dx = (static_cast<float>(x) + 0.5f - r) / r;
            const float dy = (static_cast<float>(y) + 0.5f - r) / r;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = smooth(std::clamp(1.0f - d, 0.0f, 1.0f));
            img.set(x, y, Rgba8::from({1, 1, 1, a}));
        }
    }
    return img;
}

Bitmap TextureFactory::star(int size, const Color& color, int points, float innerRatio) {
    Bitmap img(size, size);
    // Three tips are the fewest that make a star outline, so smaller counts are raised to that.
    points = std::max(points, 3);
    const float c = static_cast<float>(img.width) * 0.5f;
    const float outer = c * 0.98f;
    const float inner = outer * std::clamp(innerRatio, 0.05f, 1.0f);
    // Corner k of the outline: tips on even k, starting straight up.
    const int corners = points * 2;
    auto corner = [&](int k) {
        // Corners are pi / points apart: with 5 points, corner 0 is at 90 degrees, corner 1 at 126
        // and corner 2, the next tip, at 162. The sine is subtracted because rows grow downwards.
        const float a = kPi * 0.5f + kPi * static_cast<float>(k) / static_cast<float>(points);
        const float radius = (k % 2 == 0) ? outer : inner;
        return Vec2(c + std::cos(a) * radius, c - std::sin(a) * radius);
    };
    auto inside = [&](float px, float py) {
        // Even-odd crossing test against the star outline.
        bool in = false;
        for (int k = 0; k < corners; ++k) {
            const Vec2 a = corner(k), b = corner((k + 1) % corners);
            // An edge counts when its ends lie on different sides of py, so a horizontal edge is
            // skipped before the division by b.y - a.y. Crossings to the right of px flip the
            // state; an odd number of them means inside.
            if ((a.y > py) != (b.y > py) && px < a.x + (py - a.y) / (b.y - a.y) * (b.x - a.x)) in = !in;
        }
        return in;
    };
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            Color px = color;
            // Coverage scales the given alpha instead of replacing it, so a translucent colour
            // stays translucent.
            px.a *= coverage(x, y, inside);
            img.set(x, y, Rgba8::from(px));
        }
    }
    return img;
}

Bitmap TextureFactory::roundedRect(int width, int height, int radius, const Color& color) {
    Bitmap img(width, height);
    const float w = static_cast<float>(img.width), h = static_cast<float>(img.height);
    // Half the shorter side is the largest radius that fits. It also keeps r <= w - r and r <= h -
    // r, which std::clamp needs of its bounds.
    const float r = std::clamp(static_cast<float>(radius), 0.0f, std::min(w, h) * 0.5f);
    auto inside = [&](float px, float py) {
        // (cx, cy) is the nearest point of the rectangle left after taking r off all four sides. A
        // point is inside when it is within r of it, which rounds the corners and leaves the sides
        // straight.
        const float cx = std::clamp(px, r, w - r);
        const float cy = std::clamp(py, r, h - r);
        return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r;
    };
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            Color px = color;
            px.a *= coverage(x, y, inside);
            img.set(x, y, Rgba8::from(px));
        }
    }
    return img;
}

namespace {

// Signed distance (pixels, negative inside) from (px, py) to a rounded box.
float roundedBoxDistance(float px, float py, const Vec2& centre, const Vec2& half, float radius) {
    // Measures against the box shrunk by the radius, then takes the radius off again. For the
    // built-in panel (centre 56, half side 36, radius 32) the point (56, 20.5) gives qx = -4 and
    // qy = 31.5, so 31.5 + 0 - 32 = -0.5: half a pixel inside the top edge.
    const float qx = std::fabs(px - centre.x) - (half.x - radius);
    const float qy = std::fabs(py - centre.y) - (half.y - radius);
    const float outside =
        std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

}  // namespace

Bitmap TextureFactory::roundedPanel(int size, int radius, int margin, int outline) {
    Bitmap img(size, size);
    const float s = static_cast<float>(img.width);
    const float m = static_cast<float>(std::max(margin, 0));
    // The radius is held to half the side of the shape, and to 0 when the margin leaves no shape
    // at all.
    const float r = std::clamp(static_cast<float>(radius), 0.0f, std::max(s * 0.5f - m, 0.0f));
    const Vec2 half(s * 0.5f - m);
    const Vec2 centre(s * 0.5f);
    const Vec2 shadowCentre = centre + Vec2(0.0f, m * 0.3f);  // rows grow downwards
    const float rim = static_cast<float>(std::max(outline, 0));
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            const float d = roundedBoxDistance(px, py, centre, half, r);
            // A ramp one pixel wide around the edge: fully covered at d = -0.5, half at 0, nothing
            // from 0.5 on.
            const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            float shadow = 0.0f;
            if (m > 0.0f) {
                const float ds = roundedBoxDistance(px, py, shadowCentre, half, r);
                // With a margin of 20 the shadow shape sits 6 px lower, keeps its full 0.45 up to
                // 4 px inside its edge and has faded out 16 px beyond it. The branch's check on m
                // also guards this division.
                shadow = 0.45f * (1.0f - smooth(std::clamp((ds + m * 0.2f) / m, 0.0f, 1.0f)));
            }
            // Light at the top of the shape, a little darker at its foot.
            const float down =
                std::clamp((py - (centre.y - half.y)) / std::max(2.0f * half.y, 1.0f), 0.0f, 1.0f);
            // The shade belongs to the rimmed panel; with no rim the shape stays pure white, so a
            // tint shows unchanged.
            float grey = rim > 0.0f ? 1.0f - 0.14f * down : 1.0f;
            // Blends to the rim's 0.6 grey over one pixel: with a rim of 4 the change starts at d
            // = -4.5 and is complete at d = -3.5, and stays so out to the edge.
            if (rim > 0.0f) grey = grey + (0.6f - grey) * smooth(std::clamp(d + rim + 0.5f, 0.0f, 1.0f));
            // The shape over its shadow; the shadow is black.
            const float alpha = cover + shadow * (1.0f - cover);
            // Black shadow adds nothing to the colour, so the shape's share is divided by the
            // total alpha to give a colour not multiplied by alpha. With cover 0.5 and shadow 0.4,
            // alpha is 0.7 and value is grey * 0.71. Where alpha is 0 there is nothing to divide.
            const float value = alpha > 0.0f ? grey * cover / alpha : 0.0f;
            img.set(x, y, Rgba8::from({value, value, value, alpha}));
        }
    }
    return img;
}

Bitmap TextureFactory::padlock(int size) {
    Bitmap img(size, size);
    const float s = static_cast<float>(img.width);
    // Measures are fractions of the side, so the icon scales with size: at 96 the shackle's outer
    // radius is about 25.9 px and its inner one 16.3.
    const Vec2 ring(0.5f * s, 0.4f * s);  // the shackle's centre; rows grow downwards
    const float outer = 0.27f * s, inner = 0.17f * s;
    auto inside = [&](float px, float py) {
        const float dx = px - ring.x, dy = py - ring.y;
        const float d = std::sqrt(dx * dx + dy * dy);
        // The shackle: the upper half of a ring, its legs running down into the body.
        const bool arc = py <= ring.y && d <= outer && d >= inner;
        // The legs run to 0.5 of the side while the body starts at 0.47, an overlap that leaves no
        // gap between the two.
        const bool legs = py > ring.y && py < 0.5f * s && std::fabs(dx) <= outer && std::fabs(dx) >= inner;
        // The body, with its corners rounded, less the keyhole.
        const float left = 0.17f * s, right = 0.83f * s, top = 0.47f * s, bottom = 0.93f * s, r = 0.08f * s;
        const float cx = std::clamp(px, left + r, right - r), cy = std::clamp(py, top + r, bottom - r);
        const bool body = px >= left && px <= right && py >= top && py <= bottom &&
                          (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r;
        const float kx = px - 0.5f * s, ky = py - 0.64f * s;
        // A round hole of radius 0.07 of the side (0.0049 is its square) with a narrow slot
        // running down from its centre to 0.8.
        const bool keyhole = kx * kx + ky * ky <= 0.0049f * s * s ||
                             (std::fabs(kx) <= 0.03f * s && ky >= 0.0f && py <= 0.8f * s);
        return arc || legs || (body && !keyhole);
    };
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x)
            img.set(x, y, Rgba8::from({1, 1, 1, coverage(x, y, inside)}));
    }
    return img;
}

}  // namespace sc
