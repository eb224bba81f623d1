// Ray casts and box overlaps: closest hit, masks, triggers, true shape overlap.
#include <vector>

#include "Physics2DFixture.h"
#include "tests/platform/core/ContentFixture.h"

using namespace sc;

namespace {

// Lays out colliders that stand still and compares ray and overlap results with coordinates worked
// out from the layout. No test runs a frame, so queries have to see colliders as soon as they are
// added. The Physics2D calls take no runtime: the trigger test builds a second Runtime beside the
// fixture's, and its queries are answered from that one. The last test depends on nothing having
// created a world before it.
struct QueryTest : sc::test::Physics2DFixture {
    // Spans y 0 to 4, with its faces half a unit either side of x, so a ray along y = 2 from the
    // left meets the wall at x = 5 at 4.5.
    BoxCollider2D* wall(const std::string& name, float x, int layer = 0) {
        SceneObject* o = object(name, {x, 2});
        o->setLayer(layer);
        return box(o, {1, 4});
    }
    // Sets the bit of each layer number, so layer 3 contributes 1 << 3 = 8. Numbers must stay
    // below the bit width of unsigned.
    static LayerMask layers(std::initializer_list<int> list) {
        LayerMask m;
        for (int l : list)
            m.value |= 1u << l;
        return m;
    }
};

TEST_F(QueryTest, RayReportsTheClosestHitWithPointNormalAndDistance) {
    // The farther wall is created first, so a query that returned the first collider made would
    // fail.
    BoxCollider2D* far = wall("Far", 8);
    BoxCollider2D* near = wall("Near", 5);
    BoxCollider2D* floor = ground(0.5f);

    // The distance is in world units and not a multiple of the direction: (3, 0) with distance 10
    // gives the same hit as (1, 0). With distance 4 the ray ends at x = 4, short of the near face
    // at 4.5.
    const struct {
        Vec2 origin, direction;
        float distance;
        const Collider2D* collider;
        Vec2 point, normal;
    } cases[] = {
        {{0, 2}, {1, 0}, 10, near, {4.5f, 2}, {-1, 0}},
        {{0, 2}, {3, 0}, 10, near, {4.5f, 2}, {-1, 0}},  // direction need not be unit length
        {{0, 3}, {0, -1}, 10, floor, {0, 0.5f}, {0, 1}},
        {{12, 2}, {-1, 0}, 10, far, {8.5f, 2}, {1, 0}},
        {{0, 2}, {1, 0}, 4, nullptr, {0, 0}, {0, 0}},   // too short
        {{0, 3}, {0, 1}, 10, nullptr, {0, 0}, {0, 0}},  // nothing above
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "from (" << c.origin.x << ", " << c.origin.y << ")");
        const RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, c.distance);
        EXPECT_EQ(hit.collider, c.collider);
        EXPECT_EQ(static_cast<bool>(hit), c.collider != nullptr);
        // The points and normals in the rows without a collider are only fillers, so they are not
        // compared.
        if (!hit) continue;
        EXPECT_NEAR(hit.point.x, c.point.x, 1e-4f);
        EXPECT_NEAR(hit.point.y, c.point.y, 1e-4f);
        EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-4f);
        EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-4f);
        EXPECT_NEAR(hit.distance, glm::distance(c.origin, c.point), 1e-4f);
        // The fraction is the share of the cast length used up: the ray onto the floor travels
        // from y = 3 to 0.5, which is 2.5 of 10, or 0.25.
        EXPECT_NEAR(hit.fraction, hit.distance / c.distance, 1e-5f);
        EXPECT_EQ(hit.rigidbody, nullptr);
    }
}

TEST_F(QueryTest, RayReportsTheBodyOfAMovingCollider) {
    SceneObject* crate = object("Crate", {3, 2});
    BoxCollider2D* c = box(crate, {1, 1});
    Rigidbody2D* rb = body(crate);
    const RaycastHit2D hit = Physics2D::Raycast({0, 2}, {1, 0}, 10);
    EXPECT_EQ(hit.collider, c);
    EXPECT_EQ(hit.rigidbody, rb);
}

TEST_F(QueryTest, MaskSkipsCollidersOnOtherLayers) {
    // The masked wall stands in front of the other, so the ray has to pass through it to reach the
    // far one.
    wall("Near", 5, 3);
    BoxCollider2D* far = wall("Far", 8, 0);
    EXPECT_EQ(Physics2D::Raycast({0, 2}, {1, 0}, 20, layers({0})).collider, far);
    EXPECT_EQ(Physics2D::Raycast({0, 2}, {1, 0}, 20, layers({3})).collider->gameObject().name(), "Near");
    EXPECT_FALSE(Physics2D::Raycast({0, 2}, {1, 0}, 20, layers({5})));
}

TEST_F(QueryTest, TriggersAreSkippedUnlessTheSettingAsksForThem) {
    for (bool hitTriggers : {false, true}) {
        SCOPED_TRACE(hitTriggers);
        sc::test::ContentFixture files(std::string(R"({"settings": {"physics2d": {"queriesHitTriggers": )") +
                                       (hitTriggers ? "true" : "false") + "}}}");
        Runtime rt({files.dir()});
        SceneObject* zone = rt.createObject("Zone");
        zone->transform().setPosition(Vec3(2, 2, 0));
        auto* trigger = zone->AddComponent<BoxCollider2D>();
        trigger->setIsTrigger(true);
        SceneObject* post = rt.createObject("Post");
        post->transform().setPosition(Vec3(5, 2, 0));
        auto* solid = post->AddComponent<BoxCollider2D>();

        const RaycastHit2D hit = Physics2D::Raycast({0, 2}, {1, 0}, 10);
        // The trigger at x = 2 stands before the solid box at x = 5, so the closest hit tells
        // whether triggers count.
        EXPECT_EQ(hit.collider, hitTriggers ? static_cast<Collider2D*>(trigger) : solid);
        std::vector<Collider2D*> found;
        // The query box covers x from 1.5 to 5.5 and so holds the centres of both colliders.
        EXPECT_EQ(Physics2D::OverlapBoxAll({3.5f, 2}, {4, 1}, 0, LayerMask::everything(), found),
                  hitTriggers ? 2 : 1);
        // Flipping the setting on a running world must swap the answers at once, whatever the
        // settings file said.
        Physics2D::setQueriesHitTriggers(!hitTriggers);
        EXPECT_EQ(Physics2D::Raycast({0, 2}, {1, 0}, 10).collider,
                  hitTriggers ? solid : static_cast<Collider2D*>(trigger));
    }
}

TEST_F(QueryTest, RayStartingInsideAColliderHitsItAtOnce) {
    BoxCollider2D* floor = ground(0.5f);
    // The ground test of a wheel sunk a little into the track starts inside it.
    const RaycastHit2D hit = Physics2D::Raycast({0, 0.45f}, {0, -1}, 0.2f);
    EXPECT_EQ(hit.collider, floor);
    // The hit is reported at the ray's origin, 0.05 below the surface, and not at the top of the
    // floor at 0.5.
    EXPECT_EQ(hit.distance, 0.0f);
    EXPECT_EQ(hit.point, Vec2(0, 0.45f));
    EXPECT_EQ(hit.normal, Vec2(0, 1));

    // With this off, the collider around the origin is ignored, and nothing else lies within 0.2
    // below.
    world().setQueriesStartInColliders(false);
    EXPECT_FALSE(Physics2D::Raycast({0, 0.45f}, {0, -1}, 0.2f));
}

TEST_F(QueryTest, OverlapBoxReturnsOnlyShapesThatTruelyOverlapInCreationOrder) {
    auto ball = [&](const std::string& name, Vec2 at, int layer = 0) {
        SceneObject* o = object(name, at);
        o->setLayer(layer);
        return circle(o, 1);
    };
    CircleCollider2D* third = ball("Third", {0, -1.5f});
    CircleCollider2D* corner = ball("Corner", {1.6f, 1.6f});  // 0.85 from the box's corner
    // From (1.8, 1.8) to the box's corner at (1, 1) is about 1.13, more than the radius of 1,
    // although the circle's bounds begin at 0.8.
    ball("Outside", {1.8f, 1.8f});                            // its bounds overlap, its shape does not
    ball("Enemy", {-1.5f, 0}, 8);
    SceneObject* track = object("Track", {0, 0});
    auto* outline = track->AddComponent<PolygonCollider2D>();
    // A slab with a raised block between x = -1 and 1, whose top at 0.1 reaches into the query
    // box. The outline is concave, yet its collider may be listed only once.
    outline->setPoints({{-5, -1}, {-1, -1}, {-1, 0.1f}, {1, 0.1f}, {1, -1}, {5, -1}, {5, -3}, {-5, -3}});

    std::vector<Collider2D*> found{corner};  // cleared first
    const int n = Physics2D::OverlapBoxAll({0, 0}, {2, 2}, 0, layers({0}), found);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(found, (std::vector<Collider2D*>{third, corner, outline}));

    Physics2D::OverlapBoxAll({0, 0}, {2, 2}, 0, layers({8}), found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject().name(), "Enemy");
}

TEST_F(QueryTest, OverlapBoxTurnsByItsAngle) {
    // The chip begins at x = 1.25. The unturned box ends at 1, but turned by 45 degrees its corner
    // reaches about 1.41. The circles below reach 1.3, which touches the chip, and 1.1, which does
    // not.
    SceneObject* chip = object("Chip", {1.3f, 0});
    BoxCollider2D* c = box(chip, {0.1f, 0.1f});
    std::vector<Collider2D*> found;
    EXPECT_EQ(Physics2D::OverlapBoxAll({0, 0}, {2, 2}, 0, LayerMask::everything(), found), 0);
    EXPECT_EQ(Physics2D::OverlapBoxAll({0, 0}, {2, 2}, 45, LayerMask::everything(), found), 1);
    EXPECT_EQ(found[0], c);
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 1.3f, LayerMask::everything(), found), 1);
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 1.1f, LayerMask::everything(), found), 0);
}

TEST_F(QueryTest, QueriesWithoutAWorldFindNothing) {
    std::vector<Collider2D*> found;
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 10));
    EXPECT_EQ(Physics2D::OverlapBoxAll({0, 0}, {1, 1}, 0, LayerMask::everything(), found), 0);
    // The queries must not create a world as a side effect.
    EXPECT_EQ(runtime.subsystem<Physics2DWorld>(), nullptr);
}

}  // namespace
