#pragma once
// An open line of segments (both sides solid), for thin ground and walls.
#include <vector>

#include "platform/physics2d/Collider2D.h"

namespace sc {

class EdgeCollider2D : public Collider2D {
  public:
    static void Reflect(TypeBuilder<EdgeCollider2D>& t);

    // The line in the object's frame, before `offset`.
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);

  protected:
    void collectPieces(std::vector<Piece>& out) const override;

  private:
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace sc
