/*
 * Describes a circle to the collider base as one piece centred on the offset, and asks for a
 * rebuild once a new radius is accepted.
 */
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Limits2D.h"

namespace sc {

void CircleCollider2D::Reflect(TypeBuilder<CircleCollider2D>& t) {
    reflectCommon(t);
    t.field("radius", &CircleCollider2D::radius_).within(0, Limits2D::kWorldExtent);
}

void CircleCollider2D::setRadius(float radius) {
    if (!accepts("radius", 0, Limits2D::kWorldExtent, {radius})) return;
    radius_ = radius;
    shapeChanged();
}

void CircleCollider2D::collectPieces(std::vector<Piece>& out) const {
    // Written as a negation so that NaN gives no piece either.
    if (!(radius_ > 0)) return;
    Piece circle;
    circle.kind = Piece::Kind::Circle;
    circle.count = 1;
    circle.points[0] = offset();
    circle.radius = radius_;
    out.push_back(circle);
}

}  // namespace sc
