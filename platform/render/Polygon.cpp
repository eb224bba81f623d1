#include "platform/render/Polygon.h"

#include <algorithm>
#include <cmath>

namespace sc {

namespace {

float cross2(const Vec2& a, const Vec2& b, const Vec2& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Inside or on the edge of the counter-clockwise triangle abc.
bool inTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
    return cross2(a, b, p) >= 0.0f && cross2(b, c, p) >= 0.0f && cross2(c, a, p) >= 0.0f;
}

// The corner at b turns by less than about 1e-4 degrees: it covers no area.
bool straight(const Vec2& a, const Vec2& b, const Vec2& c) {
    return std::fabs(cross2(a, b, c)) <= 2e-6f * glm::length(b - a) * glm::length(c - b);
}

}  // namespace

float polygonSignedArea(std::span<const Vec2> points) {
    float twice = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2& a = points[i];
        const Vec2& b = points[(i + 1) % points.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice * 0.5f;
}

std::vector<std::uint32_t> triangulatePolygon(std::span<const Vec2> points) {
    std::vector<std::uint32_t> out;
    // Ring of point indices without repeats, counter-clockwise.
    std::vector<std::uint32_t> ring;
    for (std::uint32_t i = 0; i < points.size(); ++i) {
        if (!ring.empty() && points[ring.back()] == points[i]) continue;
        ring.push_back(i);
    }
    while (ring.size() > 1 && points[ring.front()] == points[ring.back()])
        ring.pop_back();
    if (ring.size() < 3) return out;
    float twice = 0.0f;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Vec2& a = points[ring[i]];
        const Vec2& b = points[ring[(i + 1) % ring.size()]];
        twice += a.x * b.y - b.x * a.y;
    }
    if (twice < 0.0f) std::reverse(ring.begin(), ring.end());

    out.reserve((ring.size() - 2) * 3);
    std::size_t i = 0;
    std::size_t sinceLastEar = 0;
    while (ring.size() > 3) {
        const std::size_t n = ring.size();
        const std::size_t ip = (i + n - 1) % n;
        const std::size_t in = (i + 1) % n;
        const Vec2& a = points[ring[ip]];
        const Vec2& b = points[ring[i]];
        const Vec2& c = points[ring[in]];
        const float turn = cross2(a, b, c);
        bool clip = false;
        bool emit = false;
        if (straight(a, b, c)) {
            clip = true;  // a straight (or spike) corner covers no area
        } else if (turn > 0.0f) {
            clip = true;
            for (std::size_t k = 0; k < n && clip; ++k) {
                if (k == ip || k == i || k == in) continue;
                const Vec2& p = points[ring[k]];
                if (p == a || p == b || p == c) continue;
                if (inTriangle(p, a, b, c)) clip = false;
            }
            emit = clip;
        }
        // A full lap without an ear only happens on rounding trouble or a self-crossing outline:
        // take the current convex corner anyway so the loop always ends.
        if (!clip && sinceLastEar > n && turn > 0.0f) clip = emit = true;
        if (!clip && sinceLastEar > 2 * n) clip = true;
        if (clip) {
            if (emit) out.insert(out.end(), {ring[ip], ring[i], ring[in]});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            if (i >= ring.size()) i = 0;
            sinceLastEar = 0;
        } else {
            i = in;
            ++sinceLastEar;
        }
    }
    const Vec2 &a = points[ring[0]], &b = points[ring[1]], &c = points[ring[2]];
    if (!straight(a, b, c) && cross2(a, b, c) > 0.0f) out.insert(out.end(), {ring[0], ring[1], ring[2]});
    return out;
}

}  // namespace sc
