/*
 * Cuts a polygon outline into convex pieces with a limited number of corners. split() cleans the
 * outline, makes it counterclockwise, clips it into triangles and joins neighbours while their
 * union stays convex. From clipping on, pieces are lists of indices into the cleaned points, so
 * shared edges are matched exactly as integers, and coordinates come back only at the end. The
 * order matters: clipping needs left turns at outer corners, and joining needs all pieces to run
 * the same way round. When clipping fails, the result is false but the pieces found so far are
 * still returned.
 */
#include "platform/physics2d/ConvexDecomposition.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace sc {

namespace {

// Corners closer than this (units) are one corner; turns flatter than this sine are straight.
constexpr float kSamePoint = 1e-4f;
constexpr float kStraight = 1e-5f;

// Positive when b points to the left of a: (1, 0) and (0, 1) give 1.
float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Positive for a counterclockwise outline: the unit square (0,0), (1,0), (1,1), (0,1) sums to 0 +
// 1 + 1 + 0 = 2.
float twiceArea(const std::vector<Vec2>& p) {
    float sum = 0;
    for (std::size_t i = 0; i < p.size(); ++i)
        sum += cross(p[i], p[(i + 1) % p.size()]);
    return sum;
}

// Sine of the turn at b going a -> b -> c: positive turns left (counterclockwise).
float turn(Vec2 a, Vec2 b, Vec2 c) {
    const Vec2 u = b - a;
    const Vec2 v = c - b;
    // Dividing by both lengths makes the result independent of the outline's size; an edge of no
    // length counts as straight.
    const float lengths = glm::length(u) * glm::length(v);
    return lengths > 0 ? cross(u, v) / lengths : 0;
}

// Drops repeated corners and corners on a straight run, until none is left.
std::vector<Vec2> cleaned(const std::vector<Vec2>& outline) {
    std::vector<Vec2> p;
    for (Vec2 v : outline) {
        if (p.empty() || glm::distance(p.back(), v) > kSamePoint) p.push_back(v);
    }
    // The outline is closed, so its last corner is also compared with the first.
    while (p.size() > 1 && glm::distance(p.front(), p.back()) <= kSamePoint)
        p.pop_back();
    // Removing a corner changes the turn at both neighbours, which may now be straight themselves,
    // so passes repeat until one removes nothing.
    bool changed = true;
    while (changed && p.size() >= 3) {
        changed = false;
        for (std::size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            const std::size_t n = p.size();
            const Vec2 a = p[(i + n - 1) % n];
            const Vec2 c = p[(i + 1) % n];
            // Straight on, or doubling straight back (a spike of zero width).
            if (std::abs(turn(a, p[i], c)) <= kStraight) {
                p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                // Looks at the same position again, now holding the next corner. At i = 0 the
                // unsigned value wraps round and the loop's ++i brings it back to 0.
                --i;
            }
        }
    }
    return p;
}

// Expects a, b, c counterclockwise: p must lie to the left of all three edges. The slightly
// negative eps lets a point on an edge pass despite rounding.
bool insideOrOn(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    const float eps = -1e-7f;
    return cross(b - a, p - a) >= eps && cross(c - b, p - b) >= eps && cross(a - c, p - c) >= eps;
}

using Triangle = std::array<int, 3>;

// Ear clipping of a counterclockwise outline without repeated or straight corners.
bool clipEars(const std::vector<Vec2>& p, std::vector<Triangle>& triangles) {
    // The corners not clipped yet, in outline order.
    std::vector<int> ring(p.size());
    for (std::size_t i = 0; i < p.size(); ++i)
        ring[i] = static_cast<int>(i);
    std::size_t at = 0;
    std::size_t misses = 0;
    while (ring.size() > 3) {
        const std::size_t n = ring.size();
        // Removing the ring's last corner leaves at equal to the new size; this wraps it to 0.
        at %= n;
        const int ia = ring[(at + n - 1) % n];
        const int ib = ring[at];
        const int ic = ring[(at + 1) % n];
        const Vec2 a = p[static_cast<std::size_t>(ia)];
        const Vec2 b = p[static_cast<std::size_t>(ib)];
        const Vec2 c = p[static_cast<std::size_t>(ic)];
        const float bend = turn(a, b, c);
        // An ear is a left turn whose triangle holds no other remaining corner.
        bool ear = bend > kStraight;
        for (std::size_t k = 0; ear && k < n; ++k) {
            const int ik = ring[k];
            if (ik == ia || ik == ib || ik == ic) continue;
            const Vec2 q = p[static_cast<std::size_t>(ik)];
            // A corner sitting on one of the triangle's own corners (a touching outline) does
            // not block it.
            if (glm::distance(q, a) <= kSamePoint || glm::distance(q, b) <= kSamePoint ||
                glm::distance(q, c) <= kSamePoint)
                continue;
            ear = !insideOrOn(q, a, b, c);
        }
        if (!ear && std::abs(bend) <= kStraight) {
            // Clipping made this corner straight: it bounds nothing, drop it.
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(at));
            misses = 0;
            continue;
        }
        if (ear) {
            triangles.push_back({ia, ib, ic});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(at));
            misses = 0;
            continue;
        }
        ++at;
        if (++misses > n) return false;  // no ear anywhere: the outline crosses itself
    }
    const Vec2 a = p[static_cast<std::size_t>(ring[0])];
    const Vec2 b = p[static_cast<std::size_t>(ring[1])];
    const Vec2 c = p[static_cast<std::size_t>(ring[2])];
    const float last = turn(a, b, c);
    // A straight last triangle has no area: it is left out, yet the result is still true.
    if (last > kStraight) triangles.push_back({ring[0], ring[1], ring[2]});
    return last >= -kStraight;  // a last triangle turned inside out: the outline crossed itself
}

bool convex(const std::vector<int>& poly, const std::vector<Vec2>& p) {
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = p[static_cast<std::size_t>(poly[(i + n - 1) % n])];
        const Vec2 b = p[static_cast<std::size_t>(poly[i])];
        const Vec2 c = p[static_cast<std::size_t>(poly[(i + 1) % n])];
        // Straight corners pass, so a joined piece may keep a corner in the middle of a side.
        if (turn(a, b, c) < -kStraight) return false;
    }
    return true;
}

// Direction counts: 2 -> 5 and 5 -> 2 get different keys.
std::uint64_t edgeKey(int from, int to) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(from)) << 32) |
           static_cast<std::uint32_t>(to);
}

// Joins neighbouring pieces across their shared edge while the union stays convex and small.
void merge(const std::vector<Vec2>& p, const std::vector<Triangle>& triangles, std::size_t maxCorners,
           std::vector<std::vector<int>>& polys) {
    polys.clear();
    for (const Triangle& t : triangles)
        polys.push_back({t[0], t[1], t[2]});
    std::vector<bool> alive(polys.size(), true);
    std::unordered_map<std::uint64_t, std::size_t> owner;
    // Records which piece holds each directed edge. All pieces run counterclockwise, so a
    // neighbour holds a shared edge the other way round; that is why the edge u -> v is looked up
    // as v -> u.
    auto claim = [&](std::size_t index) {
        const auto& poly = polys[index];
        for (std::size_t k = 0; k < poly.size(); ++k)
            owner[edgeKey(poly[k], poly[(k + 1) % poly.size()])] = index;
    };
    for (std::size_t i = 0; i < polys.size(); ++i)
        claim(i);
    for (std::size_t i = 0; i < polys.size(); ++i) {
        bool grew = alive[i];
        while (grew) {
            grew = false;
            const std::vector<int>& poly = polys[i];
            for (std::size_t k = 0; k < poly.size() && !grew; ++k) {
                const int u = poly[k];
                const int v = poly[(k + 1) % poly.size()];
                const auto found = owner.find(edgeKey(v, u));
                if (found == owner.end()) continue;
                const std::size_t j = found->second;
                if (j == i || !alive[j]) continue;
                const std::vector<int>& other = polys[j];
                // The two shared corners count once: two triangles join into 3 + 3 - 2 = 4
                // corners.
                if (poly.size() + other.size() - 2 > maxCorners) continue;
                // Around this piece from v back to u, then the other piece's corners between u and v.
                std::vector<int> joined;
                // Take piece 0 1 2 and neighbour 0 2 3, which meet at u = 2, v = 0. This loop
                // gives 0 1 2; in the neighbour u is at index 1, so the next loop adds only the
                // corner after it, 3, making 0 1 2 3.
                for (std::size_t s = 0; s < poly.size(); ++s)
                    joined.push_back(poly[(k + 1 + s) % poly.size()]);
                const auto start =
                    static_cast<std::size_t>(std::find(other.begin(), other.end(), u) - other.begin());
                for (std::size_t s = 1; s + 1 < other.size(); ++s)
                    joined.push_back(other[(start + s) % other.size()]);
                if (!convex(joined, p)) continue;
                polys[i] = std::move(joined);
                alive[j] = false;
                // Edges taken over from the neighbour must now lead to i, or later lookups would
                // find the dead piece.
                claim(i);
                // The corner list under k has changed, so this ends the scan and the outer loop
                // starts again from the first edge.
                grew = true;
            }
        }
    }
    // Moves the surviving pieces to the front in their order; the kept != i test avoids moving a
    // vector onto itself.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < polys.size(); ++i) {
        if (!alive[i]) continue;
        if (kept != i) polys[kept] = std::move(polys[i]);
        ++kept;
    }
    polys.resize(kept);
}

}  // namespace

bool ConvexDecomposition::split(const std::vector<Vec2>& outline, int maxCorners,
                                std::vector<std::vector<Vec2>>& pieces) {
    pieces.clear();
    std::vector<Vec2> p = cleaned(outline);
    // An outline that shrinks to a point or a line gives no pieces and still counts as success.
    if (p.size() < 3) return true;
    // A negative area means clockwise, where outer corners turn right and clipEars() would not
    // take them as ears.
    if (twiceArea(p) < 0) std::reverse(p.begin(), p.end());
    std::vector<Triangle> triangles;
    const bool whole = clipEars(p, triangles);
    std::vector<std::vector<int>> polys;
    // No polygon has fewer than three corners, so smaller limits count as 3, and at 3 the
    // triangles stay unjoined.
    merge(p, triangles, static_cast<std::size_t>(std::max(3, maxCorners)), polys);
    for (const auto& poly : polys) {
        std::vector<Vec2>& piece = pieces.emplace_back();
        for (int index : poly)
            piece.push_back(p[static_cast<std::size_t>(index)]);
    }
    return whole;
}

}  // namespace sc
