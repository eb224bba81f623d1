#pragma once
// A stretch of track from a short list of surface points: builds, when created, the solid ground
// (one PolygonCollider2D down to a flat base, tagged "Path") and its low-poly look (an extruded
// earth body and a lighter surface strip on top). Level files stay a list of points.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace game {

class TrackGround : public sc::Component {
  public:
    std::vector<sc::Vec2> points;  // the driving surface, left to right, in the object's frame
    float baseDepth = 6;           // world units the ground reaches below its lowest point
    float depth = 8;               // world units along z, centred on the object
    float topThickness = 0.45f;    // world units of the surface strip
    sc::Color groundColor{0.47f, 0.36f, 0.27f, 1};
    sc::Color topColor{0.42f, 0.66f, 0.30f, 1};

    static void Reflect(sc::TypeBuilder<TrackGround>& t);

    void Awake() override;

    // The closed outline of the ground: the surface, then the base corners under its ends.
    std::vector<sc::Vec2> groundOutline() const;
    // The surface strip: the surface and, walked back, the same points `topThickness` lower.
    std::vector<sc::Vec2> surfaceOutline() const;
    // Height of the surface at x (object frame); the end height outside the points.
    float surfaceHeight(float x) const;
};

}  // namespace game
