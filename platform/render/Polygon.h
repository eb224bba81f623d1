#pragma once
// Plane polygons (x right, y up): orientation and ear-clipping triangulation.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Math.h"

namespace sc {

// Positive when the points run counter-clockwise.
float polygonSignedArea(std::span<const Vec2> points);

// Splits a simple polygon (concave allowed, no self-crossings) given clockwise or
// counter-clockwise into triangles. Returns indices into `points`, three per triangle, every
// triangle counter-clockwise. Repeated and collinear points add no triangles.
std::vector<std::uint32_t> triangulatePolygon(std::span<const Vec2> points);

}  // namespace sc
