#pragma once
// A collider of any simple outline (either winding, convex or not, any number of corners): it
// is split into convex pieces the engine can take. Track ground uses long outlines.
#include <vector>

#include "platform/physics2d/Collider2D.h"

namespace sc {

class PolygonCollider2D : public Collider2D {
  public:
    static void Reflect(TypeBuilder<PolygonCollider2D>& t);

    // The outline in the object's frame, before `offset`.
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);

  protected:
    void collectPieces(std::vector<Piece>& out) const override;

  private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace sc
