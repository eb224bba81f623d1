#pragma once
// Splits a simple polygon into convex pieces with a bounded number of corners: ear clipping into
// triangles, then merging neighbours while the union stays convex and small enough.
#include <vector>

#include "platform/core/Math.h"

namespace sc {

class ConvexDecomposition {
  public:
    // `outline` may wind either way and hold repeated or collinear corners. Pieces come out
    // counterclockwise with 3..maxCorners corners. Returns false when it finds the outline crossing
    // itself (the pieces then cover what could be clipped before that).
    static bool split(const std::vector<Vec2>& outline, int maxCorners,
                      std::vector<std::vector<Vec2>>& pieces);
};

}  // namespace sc
