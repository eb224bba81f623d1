#pragma once
// A circle collider; a non-uniform scale takes the larger of x and y.
#include "platform/physics2d/Collider2D.h"

namespace sc {

class CircleCollider2D : public Collider2D {
  public:
    static void Reflect(TypeBuilder<CircleCollider2D>& t);

    float radius() const { return radius_; }
    void setRadius(float radius);

  protected:
    void collectPieces(std::vector<Piece>& out) const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace sc
