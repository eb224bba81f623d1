#include "game/level/TrackGround.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/physics3d/MeshCollider.h"
#include "platform/render/MeshRenderer.h"

namespace game {

namespace {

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
    const float base = lowest - baseDepth;
    outline.emplace_back(points.back().x, base);
    outline.emplace_back(points.front().x, base);
    return outline;
}

std::vector<sc::Vec2> TrackGround::surfaceOutline() const {
    std::vector<sc::Vec2> outline = points;
    for (auto p = points.rbegin(); p != points.rend(); ++p)
        outline.emplace_back(p->x, p->y - topThickness);
    return outline;
}

float TrackGround::surfaceHeight(float x) const {
    if (points.empty()) return 0;
    if (x <= points.front().x) return points.front().y;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const sc::Vec2 a = points[i - 1], b = points[i];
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
    auto* collider = gameObject().GetComponent<sc::PolygonCollider2D>();
    if (!collider) collider = gameObject().AddComponent<sc::PolygonCollider2D>();
    collider->setPoints(groundOutline());
    // The body's top hides under the strip, and the strip is a little deeper than the body, so no
    // two faces share a plane.
    std::vector<sc::Vec2> body = groundOutline();
    for (std::size_t i = 0; i < points.size(); ++i)
        body[i].y -= topThickness * 0.5f;
    addMesh(gameObject(), "Body", std::move(body), depth, groundColor, 0);
    // Wreckage is 3D debris: it lands on the road's surface strip rather than falling through it.
    addMesh(gameObject(), "Surface", surfaceOutline(), depth + 0.1f, topColor, 0)
        ->AddComponent<sc::MeshCollider>();
}

}  // namespace game
