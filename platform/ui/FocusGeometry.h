#pragma once
// Where the focus goes on the canvas: the nearest button in a direction, the one nearest a
// point, and reading order (rows from the top, left to right). Positions are canvas units,
// y up; buttons are taken by the centres of their drawn placements.
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/UiPlacement.h"

namespace sc {

class Button;

enum class FocusDirection { Up, Down, Left, Right };

struct FocusCandidate {
    Button* button = nullptr;
    UiPlacement placement;
};

namespace focus_geometry {

// Half-angle of the cone around a direction whose buttons are preferred: 45°, so a
// centre as far off the axis as along it still counts.
inline constexpr float kConeSlope = 1.0f;
// How much more a unit off the axis costs than a unit along it.
inline constexpr float kOffAxisWeight = 2.0f;

Vec2 unit(FocusDirection direction);

// Index of the candidate to go to from `from` in `direction`: the cheapest (distance along
// plus the weighted distance off the axis) among those whose centre lies inside the cone, or
// among all ahead of `from` when the cone holds none; -1 when nothing lies ahead.
int next(std::span<const FocusCandidate> candidates, const Vec2& from, FocusDirection direction);

// Index of the candidate whose centre is nearest `point`; -1 when there is none.
int nearest(std::span<const FocusCandidate> candidates, const Vec2& point);

// The candidates' indices in reading order. A row holds the centres within half the first
// one's height (at least kRowTolerance) below it.
inline constexpr float kRowTolerance = 20.0f;
std::vector<int> readingOrder(std::span<const FocusCandidate> candidates);

}  // namespace focus_geometry

}  // namespace sc
