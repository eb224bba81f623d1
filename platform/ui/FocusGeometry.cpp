/*
 * Chooses focus targets purely from the centres and sizes of placements, without touching the
 * buttons or keeping state. Results are indices into the caller's span, so they hold only while
 * that list is unchanged. In next and nearest the comparisons are strict, so of equal candidates
 * the earlier one wins.
 */
#include "platform/ui/FocusGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace sc::focus_geometry {

namespace {

// This also rules out the button the focus is on, whose own centre gives a distance of 0.
constexpr float kAhead = 1.0f;  // canvas units a centre must lie ahead to count

}  // namespace

Vec2 unit(FocusDirection direction) {
    switch (direction) {
        case FocusDirection::Up:
            return {0.0f, 1.0f};
        case FocusDirection::Down:
            return {0.0f, -1.0f};
        case FocusDirection::Left:
            return {-1.0f, 0.0f};
        case FocusDirection::Right:
            break;
    }
    return {1.0f, 0.0f};
}

// One pass keeps two winners, and the one in the cone is preferred even when it costs more. Going
// Right from (0, 0), a centre at (100, 50) costs 100 + 2 * 50 = 200 inside the cone; one at (30,
// 60) costs only 150 but lies outside it, so the first is chosen.
int next(std::span<const FocusCandidate> candidates, const Vec2& from, FocusDirection direction) {
    const Vec2 d = unit(direction);
    int bestInCone = -1;
    int bestAhead = -1;
    float coneCost = std::numeric_limits<float>::max();
    float aheadCost = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const Vec2 v = candidates[i].placement.center - from;
        const float along = glm::dot(v, d);
        if (along < kAhead) continue;
        // The 2D cross product with a unit vector: the distance from the axis, whichever side the
        // centre is on.
        const float off = std::fabs(v.x * d.y - v.y * d.x);
        const float cost = along + kOffAxisWeight * off;
        if (off <= along * kConeSlope && cost < coneCost) {
            coneCost = cost;
            bestInCone = static_cast<int>(i);
        }
        if (cost < aheadCost) {
            aheadCost = cost;
            bestAhead = static_cast<int>(i);
        }
    }
    return bestInCone >= 0 ? bestInCone : bestAhead;
}

int nearest(std::span<const FocusCandidate> candidates, const Vec2& point) {
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const float distance = glm::distance(candidates[i].placement.center, point);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// A row tolerance inside one comparator would break the strict weak ordering std::sort requires,
// so rows are cut from a list already sorted by height.
std::vector<int> readingOrder(std::span<const FocusCandidate> candidates) {
    std::vector<int> order(candidates.size());
    std::iota(order.begin(), order.end(), 0);
    auto at = [&](int i) -> const UiPlacement& { return candidates[static_cast<std::size_t>(i)].placement; };
    // Top to bottom first (ties by x keep the result the same whatever the scene order).
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        if (at(a).center.y != at(b).center.y) return at(a).center.y > at(b).center.y;
        return at(a).center.x < at(b).center.x;
    });
    // Then each row, from its topmost centre down to the tolerance, left to right.
    for (std::size_t start = 0; start < order.size();) {
        const UiPlacement& first = at(order[start]);
        // A first centre at y 500 with height 60 gives a row down to 470; with height 30 the
        // minimum of 20 applies and it ends at 480. The limit hangs on the first centre alone, so
        // a gently sinking line of buttons cannot chain into one endless row.
        const float bottom = first.center.y - std::max(first.size.y * 0.5f, kRowTolerance);
        std::size_t end = start + 1;
        while (end < order.size() && at(order[end]).center.y >= bottom)
            ++end;
        std::sort(order.begin() + static_cast<std::ptrdiff_t>(start),
                  order.begin() + static_cast<std::ptrdiff_t>(end), [&](int a, int b) {
                      if (at(a).center.x != at(b).center.x) return at(a).center.x < at(b).center.x;
                      return at(a).center.y > at(b).center.y;
                  });
        start = end;
    }
    return order;
}

}  // namespace sc::focus_geometry
