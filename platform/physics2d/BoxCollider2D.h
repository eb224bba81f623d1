#pragma once
// A rectangle collider, centred on `offset` in its object's frame.
#include "platform/physics2d/Collider2D.h"

namespace sc {

class BoxCollider2D : public Collider2D {
  public:
    static void Reflect(TypeBuilder<BoxCollider2D>& t);

    Vec2 size() const { return size_; }
    void setSize(Vec2 size);

  protected:
    void collectPieces(std::vector<Piece>& out) const override;

  private:
    Vec2 size_{1, 1};
};

}  // namespace sc
