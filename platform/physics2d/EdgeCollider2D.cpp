/*
 * Turns an open polyline into two-point segment pieces for the shared collider code, and keeps its
 * points within the world range.
 */
#include "platform/physics2d/EdgeCollider2D.h"
#include "platform/physics2d/Limits2D.h"

namespace sc {

void EdgeCollider2D::Reflect(TypeBuilder<EdgeCollider2D>& t) {
    reflectCommon(t);
    t.field("points", &EdgeCollider2D::points_).within(-Limits2D::kWorldExtent, Limits2D::kWorldExtent);
}

void EdgeCollider2D::setPoints(std::vector<Vec2> points) {
    for (const Vec2& p : points) {
        // Every point is checked before anything is stored, so one bad point leaves the old line
        // whole.
        if (!accepts("point", -Limits2D::kWorldExtent, Limits2D::kWorldExtent, {p.x, p.y})) return;
    }
    points_ = std::move(points);
    shapeChanged();
}

void EdgeCollider2D::collectPieces(std::vector<Piece>& out) const {
    // Starting at 1 gives n - 1 segments, and none for zero or one point.
    for (std::size_t i = 1; i < points_.size(); ++i) {
        Piece segment;
        segment.kind = Piece::Kind::Segment;
        segment.count = 2;
        segment.points[0] = points_[i - 1] + offset();
        segment.points[1] = points_[i] + offset();
        out.push_back(segment);
    }
}

}  // namespace sc
