/*
 * Answers ray, box and circle queries against the live runtime's Box2D world, and reads or changes
 * two of its settings. A query checks its numbers first, then lets the engine pick candidate
 * fixtures, which Filter narrows by layer, trigger state and pending destruction. Fixture hits are
 * turned back into colliders through the fixture's user data. Raycast and the overlap queries
 * share the world's `queryHits_` buffer, so its contents last only until the next query that
 * clears it. They also share `queryRefusal_`, so a world logs one refused query value, whichever
 * query it came from.
 */
#include "platform/physics2d/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Runtime.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2DWorld.h"

namespace sc {

namespace {

constexpr float kRadiansPerDegree = 3.14159265358979323846f / 180.0f;
// Longest ray the engine is asked to trace (units): far beyond any level, short enough for floats.
constexpr float kLongestRay = 1e5f;

// Never creates a world: with no runtime or no 2D subsystem it gives null, and the queries then
// report nothing.
Physics2DWorld* liveWorld() {
    if (!Runtime::exists()) return nullptr;
    return Runtime::current().subsystem<Physics2DWorld>();
}

// The pointer is the one Physics2DWorld::buildShapes stored as a Collider2D*; both casts must keep
// that same type.
Collider2D* colliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

struct Filter {
    LayerMask mask;
    bool triggers;
    bool accepts(b2Fixture* f) const {
        const Collider2D* c = colliderOf(f);
        // A collider being destroyed keeps its fixtures until the world next removes them, so it
        // has to be skipped here.
        return c && !c->isDestroying() && mask.contains(c->gameObject().layer()) &&
               (triggers || !f->IsSensor());
    }
};

// The engine reports fixtures in no useful order. Each returned fraction shortens the ray, so the
// last accepted report is the closest.
struct ClosestHit : b2RayCastCallback {
    explicit ClosestHit(Filter f) : filter(f) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
        if (!filter.accepts(f)) return -1;  // ignore and go on
        hit = f;
        point = p;
        normal = n;
        at = fraction;
        return fraction;  // only closer hits from here on
    }
    Filter filter;
    b2Fixture* hit = nullptr;
    b2Vec2 point, normal;
    float at = 1;
};

// Colliders whose fixtures pass `test`; the caller fills in their creation order.
template <class Test>
struct Gather : b2QueryCallback {
    Gather(Filter f, Test t, std::vector<std::pair<std::uint64_t, Collider2D*>>& out)
        : filter(f), test(t), hits(out) {}
    bool ReportFixture(b2Fixture* f) override {
        // One entry per fixture, so a collider built from several pieces can appear several times.
        // The 0 is a placeholder that inCreationOrder overwrites.
        if (filter.accepts(f) && test(f)) hits.emplace_back(0, colliderOf(f));
        // Returning true keeps the query going; false would stop at the first candidate.
        return true;
    }
    Filter filter;
    Test test;
    std::vector<std::pair<std::uint64_t, Collider2D*>>& hits;
};

}  // namespace

// Sorting by serial makes the result independent of the engine's tree order, and puts repeated
// entries of one collider side by side, which overlap relies on to drop them.
void Physics2D::inCreationOrder(std::vector<std::pair<std::uint64_t, Collider2D*>>& hits) {
    for (auto& hit : hits)
        hit.first = hit.second->serial_;
    std::sort(hits.begin(), hits.end());
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    RaycastHit2D result;
    Physics2DWorld* world = liveWorld();
    if (!world ||
        !world->queryRefusal_.accepts("Raycast", "origin", -Limits2D::kWorldExtent, Limits2D::kWorldExtent,
                                      {origin.x, origin.y}) ||
        !world->queryRefusal_.accepts("Raycast", "direction", -Limits2D::kWorldExtent, Limits2D::kWorldExtent,
                                      {direction.x, direction.y}))
        return result;
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN is turned away too; a zero direction would
    // otherwise divide by zero below.
    if (!(length > 0) || !(distance > 0)) return result;
    const Vec2 unit = direction / length;
    // This also makes an infinite distance usable. Everything below, including the reported
    // distance, uses the shortened value.
    distance = std::min(distance, kLongestRay);
    const Filter filter{mask, world->queriesHitTriggers_};
    const b2Vec2 from(origin.x, origin.y);

    if (world->queriesStartInColliders_) {
        // The engine's ray ignores the shape it starts in; the game's ground test relies on it.
        auto& hits = world->queryHits_;
        hits.clear();
        auto contains = [&](b2Fixture* f) { return f->TestPoint(from); };
        Gather<decltype(contains)> inside(filter, contains, hits);
        b2AABB box;
        // The small box only finds candidates; TestPoint then decides whether the origin is really
        // inside. Edge shapes have no inside, so they never match here.
        box.lowerBound = from - b2Vec2(b2_linearSlop, b2_linearSlop);
        box.upperBound = from + b2Vec2(b2_linearSlop, b2_linearSlop);
        world->engine().QueryAABB(&inside, box);
        if (!hits.empty()) {
            inCreationOrder(hits);
            // With several colliders around the origin, the one created first wins.
            result.collider = hits.front().second;
            result.rigidbody = result.collider->attachedRigidbody();
            result.point = origin;
            result.normal = -unit;
            return result;
        }
    }

    ClosestHit closest(filter);
    const Vec2 end = origin + unit * distance;
    world->engine().RayCast(&closest, from, b2Vec2(end.x, end.y));
    if (!closest.hit) return result;
    result.collider = colliderOf(closest.hit);
    result.rigidbody = result.collider->attachedRigidbody();
    result.point = {closest.point.x, closest.point.y};
    result.normal = {closest.normal.x, closest.normal.y};
    result.fraction = closest.at;
    // The fraction is relative to the traced length: a hit at 0.25 of a ray of length 8 lies at
    // distance 2.
    result.distance = closest.at * distance;
    return result;
}

// Shared by the box and circle queries: the probe's bounding box finds candidates, an exact shape
// test confirms them, and the sorted hits are copied to `out` without repeats.
int Physics2D::overlap(const b2Shape& probe, const b2Transform& where, LayerMask mask,
                       std::vector<Collider2D*>& out) {
    out.clear();
    Physics2DWorld* world = liveWorld();
    if (!world) return 0;
    auto& hits = world->queryHits_;
    hits.clear();
    auto touches = [&](b2Fixture* f) {
        const b2Shape* shape = f->GetShape();
        for (int child = 0; child < shape->GetChildCount(); ++child) {
            if (b2TestOverlap(shape, child, &probe, 0, f->GetBody()->GetTransform(), where)) return true;
        }
        return false;
    };
    Gather<decltype(touches)> gather({mask, world->queriesHitTriggers_}, touches, hits);
    b2AABB box;
    probe.ComputeAABB(&box, where, 0);
    world->engine().QueryAABB(&gather, box);
    inCreationOrder(hits);
    for (std::size_t i = 0; i < hits.size(); ++i) {
        // Equal colliders are neighbours after the sort, so comparing with the previous entry is
        // enough: A, A, B becomes A, B.
        if (i == 0 || hits[i].second != hits[i - 1].second) out.push_back(hits[i].second);
    }
    return static_cast<int>(out.size());
}

int Physics2D::OverlapBoxAll(Vec2 centre, Vec2 size, float angle, LayerMask mask,
                             std::vector<Collider2D*>& out) {
    Physics2DWorld* world = liveWorld();
    // The size test is negated so that NaN, zero and negative sizes give an empty result without a
    // log line; only values that pass it reach the range checks.
    if (!(size.x > 0 && size.y > 0) || !world ||
        !world->queryRefusal_.accepts("OverlapBoxAll", "centre", -Limits2D::kWorldExtent,
                                      Limits2D::kWorldExtent, {centre.x, centre.y}) ||
        !world->queryRefusal_.accepts("OverlapBoxAll", "size", 0, Limits2D::kWorldExtent, {size.x, size.y}) ||
        !world->queryRefusal_.accepts("OverlapBoxAll", "angle", -Limits2D::kMaxForce, Limits2D::kMaxForce,
                                      {angle})) {
        out.clear();
        return 0;
    }
    b2PolygonShape box;
    // SetAsBox takes half extents, so a size of 2 by 1 is passed as 1 and 0.5.
    box.SetAsBox(size.x * 0.5f, size.y * 0.5f);
    box.m_radius = 0;  // the probe has exactly the size asked for
    return overlap(box, b2Transform(b2Vec2(centre.x, centre.y), b2Rot(angle * kRadiansPerDegree)), mask, out);
}

int Physics2D::OverlapCircleAll(Vec2 centre, float radius, LayerMask mask, std::vector<Collider2D*>& out) {
    Physics2DWorld* world = liveWorld();
    if (!(radius > 0) || !world ||
        !world->queryRefusal_.accepts("OverlapCircleAll", "centre", -Limits2D::kWorldExtent,
                                      Limits2D::kWorldExtent, {centre.x, centre.y}) ||
        !world->queryRefusal_.accepts("OverlapCircleAll", "radius", 0, Limits2D::kWorldExtent, {radius})) {
        out.clear();
        return 0;
    }
    b2CircleShape circle;
    circle.m_radius = radius;
    return overlap(circle, b2Transform(b2Vec2(centre.x, centre.y), b2Rot(0)), mask, out);
}

Vec2 Physics2D::gravity() {
    Physics2DWorld* world = liveWorld();
    return world ? world->gravity() : Vec2(0, -9.81f);
}

void Physics2D::setGravity(Vec2 gravity) {
    // Unlike the getter, this adds the world when there is none yet, so the value has somewhere to
    // be kept.
    Physics2DWorld::of(Runtime::current()).setGravity(gravity);
}

bool Physics2D::queriesHitTriggers() {
    Physics2DWorld* world = liveWorld();
    // Before a world exists this reads the same project setting and default that the world's
    // constructor starts from.
    return world ? world->queriesHitTriggers()
                 : Runtime::current().project().getBool("physics2d.queriesHitTriggers", false);
}

void Physics2D::setQueriesHitTriggers(bool on) {
    Physics2DWorld::of(Runtime::current()).setQueriesHitTriggers(on);
}

}  // namespace sc
