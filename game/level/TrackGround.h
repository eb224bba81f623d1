#pragma once
// A stretch of track from a short list of surface points: builds, when created, the solid ground
// (one PolygonCollider2D down to a flat base, tagged "Path") and its low-poly look (an extruded
// earth body and a lighter surface strip on top, and a dark pit wall behind it that shows in the
// gaps). Level files stay a list of points.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace game {

class TrackGround : public sc::Component {
  public:
    // The drawn body reaches this far below the collider's base, so no window shows the scenery
    // under the ground (the collider's base stays where it is: it sets where a fall leaves the level).
    static constexpr float kBodyBelowBase = 40;  // world units
    // The pit wall: behind the gap from this ground's right end to the next ground of the same
    // level starting within kPitWidest, its top this far under both edges, so a gap shows a dark
    // pit instead of the pale plain behind the level.
    static constexpr float kPitWidest = 40;     // world units
    static constexpr float kPitTopDrop = 1.2f;  // world units
    static constexpr float kPitBehind = 0.6f;   // world units behind the body's back face

    std::vector<sc::Vec2> points;  // the driving surface, left to right, in the object's frame
    float baseDepth = 6;           // world units the ground reaches below its lowest point
    float depth = 8;               // world units along z, centred on the object
    float topThickness = 0.45f;    // world units of the surface strip
    sc::Color groundColor{0.47f, 0.36f, 0.27f, 1};
    sc::Color topColor{0.42f, 0.66f, 0.30f, 1};

    static void Reflect(sc::TypeBuilder<TrackGround>& t);

    void Awake() override;
    void Start() override;

    // The closed outline of the ground: the surface, then the base corners under its ends.
    std::vector<sc::Vec2> groundOutline() const;
    // The drawn body's outline: the ground outline `kBodyBelowBase` deeper, its top hidden half a
    // strip under the surface strip.
    std::vector<sc::Vec2> bodyOutline() const;
    // The pit wall's outline in the object's frame, across the gap to a ground whose surface
    // starts at `next` (world x, y); empty when that is not a gap this ground's right end opens.
    std::vector<sc::Vec2> pitOutline(sc::Vec2 next) const;
    // The surface strip: the surface and, walked back, the same points `topThickness` lower.
    std::vector<sc::Vec2> surfaceOutline() const;
    // Height of the surface at x (object frame); the end height outside the points.
    float surfaceHeight(float x) const;
};

}  // namespace game
