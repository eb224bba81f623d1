// The track helper: a list of surface points becomes solid "Path" ground whose surface is where
// the points say, with an earth body and a surface strip to draw.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/level/LevelTypes.h"
#include "game/level/TrackGround.h"
#include "platform/core/Runtime.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics2d/Physics2DTypes.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTypes.h"

namespace {

using game::TrackGround;

class TrackGroundTest : public ::testing::Test {
  protected:
    TrackGroundTest() {
        sc::registerPhysics2DTypes();
        sc::registerRenderTypes();
        game::registerLevelTypes();
    }

    // A flat start, a ramp up by 3 over 10 units, a plateau; the object sits at (100, 20).
    TrackGround& build() {
        sc::SceneObject* object = runtime.createObject("Track");
        object->transform().setPosition(sc::Vec3(100, 20, 0));
        object->SetActive(false);
        auto* track = object->AddComponent<TrackGround>();
        track->points = {{-20, 0}, {0, 0}, {10, 3}, {30, 3}};
        track->topThickness = 0.5f;
        object->SetActive(true);
        return *track;
    }

    float groundBelow(float worldX) {
        const sc::RaycastHit2D hit = sc::Physics2D::Raycast(sc::Vec2(worldX, 60), sc::Vec2(0, -1), 100);
        EXPECT_TRUE(hit) << "no ground under x=" << worldX;
        return hit ? hit.point.y : -1000;
    }

    sc::Runtime runtime;
};

TEST_F(TrackGroundTest, OutlineRunsAlongTheSurfaceAndDownToAFlatBase) {
    TrackGround& track = build();
    track.baseDepth = 4;
    const std::vector<sc::Vec2> outline = track.groundOutline();
    ASSERT_EQ(outline.size(), 6u);
    EXPECT_EQ(outline[3], sc::Vec2(30, 3));
    EXPECT_EQ(outline[4], sc::Vec2(30, -4));  // 4 below the lowest point
    EXPECT_EQ(outline[5], sc::Vec2(-20, -4));

    const std::vector<sc::Vec2> strip = track.surfaceOutline();
    ASSERT_EQ(strip.size(), 8u);
    EXPECT_EQ(strip[4], sc::Vec2(30, 2.5f));  // walked back, half a unit lower
    EXPECT_EQ(strip[7], sc::Vec2(-20, -0.5f));
}

struct HeightCase {
    float x;       // object frame
    float height;  // object frame
};

class TrackHeightTest : public TrackGroundTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(TrackHeightTest, TheGroundIsWhereThePointsSay) {
    TrackGround& track = build();
    runtime.frame(0.02f);  // the shapes go into the world with the first step
    const HeightCase c = GetParam();
    EXPECT_FLOAT_EQ(track.surfaceHeight(c.x), c.height);
    // A ray from above meets the collider at the surface (Box2D's polygon skin is 0.01).
    EXPECT_NEAR(groundBelow(100 + c.x), 20 + c.height, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(AlongTheTrack, TrackHeightTest,
                         ::testing::Values(HeightCase{-15, 0}, HeightCase{0, 0}, HeightCase{5, 1.5f},
                                           HeightCase{10, 3}, HeightCase{25, 3}));

TEST_F(TrackGroundTest, IsTaggedPathAndAWheelRestsOnIt) {
    TrackGround& track = build();
    EXPECT_EQ(track.gameObject().tag(), "Path");
    ASSERT_NE(track.gameObject().GetComponent<sc::PolygonCollider2D>(), nullptr);

    sc::SceneObject* wheel = runtime.createObject("Wheel");
    wheel->transform().setPosition(sc::Vec3(115, 26, 0));
    wheel->AddComponent<sc::Rigidbody2D>();
    wheel->AddComponent<sc::CircleCollider2D>()->setRadius(0.5f);
    for (int i = 0; i < 150; ++i)
        runtime.frame(0.02f);
    EXPECT_NEAR(wheel->transform().position().y, 23.5f, 0.05f);  // the plateau at 20 + 3
}

TEST_F(TrackGroundTest, BuildsABodyAndASurfaceStripToDraw) {
    TrackGround& track = build();
    track.depth = 6;
    const sc::SceneObject* body = track.transform().Find("Body");
    const sc::SceneObject* surface = track.transform().Find("Surface");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(surface, nullptr);
    const auto* bodyMesh = body->GetComponent<sc::MeshRenderer>();
    const auto* stripMesh = surface->GetComponent<sc::MeshRenderer>();
    ASSERT_NE(bodyMesh, nullptr);
    ASSERT_NE(stripMesh, nullptr);
    EXPECT_EQ(bodyMesh->shape.kind, sc::MeshShapeKind::Extruded);
    EXPECT_EQ(stripMesh->material.color, track.topColor);
    EXPECT_EQ(bodyMesh->material.color, track.groundColor);
    // The strip covers the body: deeper, and the body's top sits below the surface.
    EXPECT_GT(stripMesh->shape.depth, bodyMesh->shape.depth);
    EXPECT_LT(bodyMesh->shape.points[2].y, 3.0f);
    EXPECT_GT(bodyMesh->shape.points[2].y, 2.5f);
}

// Under the drawn ground the pale plain behind the level showed: below a low window's ground and
// through every gap in the road.
TEST_F(TrackGroundTest, TheBodyReachesFarDownAndADarkPitFillsTheGapToTheNextGround) {
    sc::SceneObject* level = runtime.createObject("Level");
    auto ground = [&](const char* name, std::vector<sc::Vec2> points) {
        sc::SceneObject* object = runtime.createObject(name, level);
        object->transform().setPosition(sc::Vec3(100, 20, 0));
        object->SetActive(false);
        auto* track = object->AddComponent<TrackGround>();
        track->points = std::move(points);
        object->SetActive(true);
        return track;
    };
    TrackGround* before = ground("Before", {{-20, 0}, {0, 0}, {10, 3}, {30, 3}});
    ground("Mound", {{5, 0}, {8, 1}, {12, 0}});  // on top of the first: no gap of its own
    TrackGround* after = ground("After", {{42, 1}, {80, 1}});
    runtime.frame(0.02f);

    const auto* body = before->transform().Find("Body")->GetComponent<sc::MeshRenderer>();
    const std::vector<sc::Vec2> outline = before->groundOutline();
    ASSERT_EQ(body->shape.points.size(), outline.size());
    EXPECT_FLOAT_EQ(body->shape.points[4].y, outline[4].y - TrackGround::kBodyBelowBase)
        << "drawn deeper; the collider's base is left";

    EXPECT_EQ(after->transform().Find("Pit"), nullptr) << "nothing follows the last ground";
    EXPECT_EQ(level->transform().Find("Mound/Pit"), nullptr);
    const sc::SceneObject* pit = before->transform().Find("Pit");
    ASSERT_NE(pit, nullptr);
    const auto* wall = pit->GetComponent<sc::MeshRenderer>();
    ASSERT_NE(wall, nullptr);
    float left = 1e9f, right = -1e9f, top = -1e9f;
    for (const sc::Vec2& p : wall->shape.points) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::max(top, p.y);
    }
    EXPECT_LE(left, 30);
    EXPECT_GE(right, 42) << "across the whole gap";
    EXPECT_LT(top, 1) << "under both edges of the gap";
    // Behind the body: its front face lies further from the camera than the body's back face.
    EXPECT_GT(pit->transform().localPosition().z - wall->shape.depth / 2, before->depth / 2);
    EXPECT_LT(wall->material.color.r + wall->material.color.g + wall->material.color.b,
              0.5f * (before->groundColor.r + before->groundColor.g + before->groundColor.b));
}

TEST_F(TrackGroundTest, TooFewPointsBuildNothing) {
    sc::SceneObject* object = runtime.createObject("Track");
    object->SetActive(false);
    object->AddComponent<TrackGround>()->points = {{0, 0}};
    object->SetActive(true);
    EXPECT_EQ(object->GetComponent<sc::PolygonCollider2D>(), nullptr);
    EXPECT_EQ(object->childCount(), 0u);
}

}  // namespace
