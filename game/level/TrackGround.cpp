/*
 * Builds a stretch of road from its surface points: Awake makes the collider, the earth body and
 * the surface strip, and Start adds a pit wall once the neighbouring grounds can be compared. The
 * outline methods are pure calculations in the object's frame, and the body's outline is derived
 * from the collider's. Fewer than two points build nothing.
 */
#include "game/level/TrackGround.h"

#include <algorithm>
#include <optional>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/physics3d/MeshCollider.h"
#include "platform/render/MeshRenderer.h"

namespace game {

namespace {

// Adds a child that is shifted along z and drawn as the outline extruded by depth. It returns the
// child so that a caller can add more components, as Awake does for the surface strip.
sc::SceneObject* addMesh(sc::SceneObject& owner, const std::string& name, std::vector<sc::Vec2> outline,
                         float depth, sc::Color color, float z) {
    sc::SceneObject* part = sc::Runtime::current().createObject(name, &owner);
    part->transform().setLocalPosition(sc::Vec3(0, 0, z));
    auto* mesh = part->AddComponent<sc::MeshRenderer>();
    mesh->shape.kind = sc::MeshShapeKind::Extruded;
    mesh->shape.points = std::move(outline);
    mesh->shape.depth = depth;
    mesh->material.color = color;
    return part;
}

}  // namespace

void TrackGround::Reflect(sc::TypeBuilder<TrackGround>& t) {
    t.field("points", &TrackGround::points)
        .field("baseDepth", &TrackGround::baseDepth)
        .field("depth", &TrackGround::depth)
        .field("topThickness", &TrackGround::topThickness)
        .field("groundColor", &TrackGround::groundColor)
        .field("topColor", &TrackGround::topColor);
}

std::vector<sc::Vec2> TrackGround::groundOutline() const {
    std::vector<sc::Vec2> outline = points;
    if (points.size() < 2) return outline;
    float lowest = points.front().y;
    for (const sc::Vec2& p : points)
        lowest = std::min(lowest, p.y);
    // The base is flat and measured from the lowest point. For points (0, 0) and (10, 2) with
    // baseDepth 6 it lies at -6, and the added corners are (10, -6) and (0, -6), which closes the
    // loop back to the first point.
    const float base = lowest - baseDepth;
    outline.emplace_back(points.back().x, base);
    outline.emplace_back(points.front().x, base);
    return outline;
}

std::vector<sc::Vec2> TrackGround::bodyOutline() const {
    std::vector<sc::Vec2> body = groundOutline();
    // With fewer than two points groundOutline adds no base corners, and the indexed writes below
    // would run past the end.
    if (body.size() < points.size() + 2) return body;
    // The body's top hides under the strip, and the strip is a little deeper than the body, so no
    // two faces share a plane.
    for (std::size_t i = 0; i < points.size(); ++i)
        body[i].y -= topThickness * 0.5f;
    // The last two entries are the base corners. A collider base at -6 puts the drawn base at -46.
    body[points.size()].y -= kBodyBelowBase;
    body[points.size() + 1].y -= kBodyBelowBase;
    return body;
}

std::vector<sc::Vec2> TrackGround::pitOutline(sc::Vec2 next) const {
    if (points.size() < 2) return {};
    const sc::Vec3 at = transform().position();
    const sc::Vec2 end = points.back();
    // Brings the world position into this object's frame, where points.back() already is.
    const sc::Vec2 gapEnd(next.x - at.x, next.y - at.y);
    const float width = gapEnd.x - end.x;
    if (width <= 0 || width > kPitWidest) return {};
    // Measured from the lower edge so the wall stays below both. With edges at heights 2 and 1 the
    // top is -0.2, and with baseDepth 6 the bottom is -46.2.
    const float top = std::min(end.y, gapEnd.y) - kPitTopDrop;
    const float bottom = top - baseDepth - kBodyBelowBase;
    // A unit into each body on either side, where the bodies hide it.
    const float left = end.x - 1, right = gapEnd.x + 1;
    return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

std::vector<sc::Vec2> TrackGround::surfaceOutline() const {
    std::vector<sc::Vec2> outline = points;
    // The lower edge runs from right to left, so the outline goes round the strip once instead of
    // crossing itself.
    for (auto p = points.rbegin(); p != points.rend(); ++p)
        outline.emplace_back(p->x, p->y - topThickness);
    return outline;
}

float TrackGround::surfaceHeight(float x) const {
    if (points.empty()) return 0;
    if (x <= points.front().x) return points.front().y;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const sc::Vec2 a = points[i - 1], b = points[i];
        // The first segment whose right end reaches x decides, by linear interpolation: from (0,
        // 0) to (10, 2), x = 5 gives 1. At a vertical step the point listed first sets the height.
        if (x <= b.x) return b.x > a.x ? a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x) : b.y;
    }
    return points.back().y;
}

void TrackGround::Awake() {
    if (points.size() < 2) {
        sc::log::error(gameObject().path() + ": TrackGround needs at least two points");
        return;
    }
    gameObject().setTag("Path");
    // A polygon collider already on the object is reused and gets the new outline, so the ground
    // does not end up with two.
    auto* collider = gameObject().GetComponent<sc::PolygonCollider2D>();
    if (!collider) collider = gameObject().AddComponent<sc::PolygonCollider2D>();
    collider->setPoints(groundOutline());
    addMesh(gameObject(), "Body", bodyOutline(), depth, groundColor, 0);
    // Wreckage is 3D debris: it lands on the road's surface strip rather than falling through it.
    addMesh(gameObject(), "Surface", surfaceOutline(), depth + 0.1f, topColor, 0)
        ->AddComponent<sc::MeshCollider>();
}

// The other grounds of the level have built themselves by now: the nearest one starting after this
// one's right end closes the gap the pit fills.
void TrackGround::Start() {
    if (points.size() < 2) return;
    const sc::SceneObject* level = gameObject().parent();
    if (!level) return;
    const sc::Vec3 at = transform().position();
    const float end = at.x + points.back().x;
    std::optional<sc::Vec2> next;
    for (std::size_t i = 0; i < level->childCount(); ++i) {
        const auto* other = level->childAt(i).GetComponent<TrackGround>();
        if (!other || other == this || other->points.size() < 2) continue;
        const sc::Vec3 o = other->transform().position();
        const sc::Vec2 start(o.x + other->points.front().x, o.y + other->points.front().y);
        // One that starts inside this ground's stretch overlaps it: no gap there.
        if (start.x <= end) {
            // A ground that begins by this one's end and reaches past it already covers the gap,
            // so no pit is built. If this one ends at 50, a neighbour from 45 to 70 stops the
            // search, while one from 20 to 40 is passed over.
            if (o.x + other->points.back().x > end) return;
            continue;
        }
        // Keeps the smallest start beyond the end, so the order of the siblings does not matter.
        if (!next || start.x < next->x) next = start;
    }
    if (!next) return;
    std::vector<sc::Vec2> outline = pitOutline(*next);
    if (outline.empty()) return;
    const sc::Color pit{groundColor.r * 0.3f, groundColor.g * 0.3f, groundColor.b * 0.3f, 1};
    // With depth 8 the wall is centred at z 4.6 and is 0.6 thick, which keeps it clear of the
    // body's back face at 4 and the strip's at 4.05.
    addMesh(gameObject(), "Pit", std::move(outline), kPitBehind, pit, depth / 2 + kPitBehind);
}

}  // namespace game
