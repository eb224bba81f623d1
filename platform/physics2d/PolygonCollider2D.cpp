/*
 * Turns an outline into convex pieces for the physics engine. The stored corners stay as they were
 * set; the offset and the split are applied afresh to a copy each time pieces are collected.
 */
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/physics2d/Limits2D.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics2d/ConvexDecomposition.h"

namespace sc {

namespace {
constexpr int kMostCorners = 8;  // the engine's limit per convex polygon
}

void PolygonCollider2D::Reflect(TypeBuilder<PolygonCollider2D>& t) {
    reflectCommon(t);
    t.field("points", &PolygonCollider2D::points_).within(-Limits2D::kWorldExtent, Limits2D::kWorldExtent);
}

void PolygonCollider2D::setPoints(std::vector<Vec2> points) {
    // One refused corner leaves the whole old outline in place, since nothing is stored until
    // every corner has passed.
    for (const Vec2& p : points) {
        if (!accepts("point", -Limits2D::kWorldExtent, Limits2D::kWorldExtent, {p.x, p.y})) return;
    }
    points_ = std::move(points);
    shapeChanged();
}

void PolygonCollider2D::collectPieces(std::vector<Piece>& out) const {
    std::vector<Vec2> outline = points_;
    for (Vec2& p : outline)
        p += offset();
    std::vector<std::vector<Vec2>> parts;
    // A false result is only logged: whatever parts the split did yield are still added below, so
    // the collider keeps a partial shape.
    if (!ConvexDecomposition::split(outline, kMostCorners, parts))
        log::error(gameObject().path() +
                   ": PolygonCollider2D outline crosses itself; part of it does not collide");
    for (const std::vector<Vec2>& part : parts) {
        Piece piece;
        piece.kind = Piece::Kind::Polygon;
        piece.count = static_cast<int>(part.size());
        for (std::size_t i = 0; i < part.size(); ++i)
            piece.points[i] = part[i];
        out.push_back(piece);
    }
}

}  // namespace sc
