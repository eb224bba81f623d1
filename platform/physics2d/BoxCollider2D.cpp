/*
 * Describes a rectangle to the collider base as one four-corner polygon, worked out from size_ on
 * each request. setSize() leaves the old size in place when the new one is refused.
 */
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Limits2D.h"

#include <cmath>

namespace sc {

void BoxCollider2D::Reflect(TypeBuilder<BoxCollider2D>& t) {
    reflectCommon(t);
    t.field("size", &BoxCollider2D::size_).within(0, Limits2D::kWorldExtent);
}

void BoxCollider2D::setSize(Vec2 size) {
    if (!accepts("size", 0, Limits2D::kWorldExtent, {size.x, size.y})) return;
    size_ = size;
    shapeChanged();
}

void BoxCollider2D::collectPieces(std::vector<Piece>& out) const {
    const Vec2 half = glm::abs(size_) * 0.5f;
    // Size (2, 4) gives half (1, 2); a zero side gives no piece.
    if (half.x <= 0 || half.y <= 0) return;
    const Vec2 c = offset();
    Piece box;
    box.kind = Piece::Kind::Polygon;
    box.count = 4;
    box.points[0] = c + Vec2(-half.x, -half.y);
    box.points[1] = c + Vec2(half.x, -half.y);
    box.points[2] = c + Vec2(half.x, half.y);
    box.points[3] = c + Vec2(-half.x, half.y);
    out.push_back(box);
}

}  // namespace sc
