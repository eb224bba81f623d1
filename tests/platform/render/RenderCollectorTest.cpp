// The scene's render components collected into one RenderList: camera order, what is skipped,
// lines in world space, particles, lights, materials, and the meshes shared between equal shapes.
#include "platform/render/RenderCollector.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../core/ContentFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/Animation.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshTriangles.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/SpriteRenderer.h"

using namespace sc;

namespace {

// Gives each test a fresh runtime with a render system, plus helpers to place boxes and to collect
// the scene on demand without running a frame.
class RenderCollectorTest : public ::testing::Test {
  protected:
    void SetUp() override { registerRenderTypes(); }

    MeshRenderer* box(const std::string& name, const Vec3& at, SceneObject* parent = nullptr) {
        SceneObject* o = runtime.createObject(name, parent);
        o->transform().setPosition(at);
        return o->AddComponent<MeshRenderer>();
    }
    const RenderList& collect() { return render.collect(runtime); }

    Runtime runtime;
    // Has to stay below runtime: members are initialised in the order of declaration, and this one
    // calls into the runtime.
    RenderSystem& render = runtime.addSubsystem<RenderSystem>();
};

TEST_F(RenderCollectorTest, CamerasComeInDepthOrderWithTheirPoseAndClearMode) {
    // Deliberately out of order. The field of view is 40 plus the depth, so 39, 42 and 45 below
    // identify the cameras after sorting.
    const float depths[] = {5, -1, 2};
    for (float d : depths) {
        // to_string writes a float with six decimals, which is why the lookup below asks for
        // "Cam-1.000000".
        auto* c = runtime.createObject("Cam" + std::to_string(d))->AddComponent<Camera>();
        c->depth = d;
        c->fieldOfView = 40 + d;
        c->transform().setPosition(Vec3(d, 0, -10));
    }
    runtime.Find("Cam-1.000000")->GetComponent<Camera>()->clearFlags = CameraClearFlags::Depth;
    const RenderList& list = collect();
    ASSERT_EQ(list.cameras.size(), 3u);
    EXPECT_FLOAT_EQ(list.cameras[0].fieldOfView, 39.0f);
    EXPECT_FLOAT_EQ(list.cameras[1].fieldOfView, 42.0f);
    EXPECT_FLOAT_EQ(list.cameras[2].fieldOfView, 45.0f);
    EXPECT_EQ(list.cameras[0].position, Vec3(-1, 0, -10));
    EXPECT_EQ(list.cameras[0].clearMode, ClearMode::DepthOnly);
    // This camera was left alone, so it shows the default clear mode.
    EXPECT_EQ(list.cameras[1].clearMode, ClearMode::SkyGradient);
}

TEST_F(RenderCollectorTest, DisabledRenderersAndInactiveObjectsAreSkipped) {
    box("Shown", Vec3(1, 0, 0));
    box("Disabled", Vec3(2, 0, 0))->setEnabled(false);
    box("Inactive", Vec3(3, 0, 0))->gameObject().SetActive(false);
    SceneObject* parent = runtime.createObject("Parent");
    // This object stays switched on itself; it is its parent that hides it.
    box("UnderInactive", Vec3(4, 0, 0), parent);
    parent->SetActive(false);
    const RenderList& list = collect();
    ASSERT_EQ(list.meshes.size(), 1u);
    // The fourth column of a glm matrix holds the translation, so an x of 1 identifies the box
    // named Shown.
    EXPECT_FLOAT_EQ(list.meshes[0].world[3].x, 1.0f);

    // The flag is read anew on every collection, so enabling the component is enough to bring it
    // back.
    runtime.Find("Disabled")->GetComponent<MeshRenderer>()->setEnabled(true);
    EXPECT_EQ(collect().meshes.size(), 2u);
}

TEST_F(RenderCollectorTest, MeshDrawsCarryPoseLayerAndMaterial) {
    MeshRenderer* r = box("Beam", Vec3(0, 2, 0));
    r->gameObject().setLayer(9);
    r->transform().setLocalScale(Vec3(2, 1, 1));
    r->material.color = Color(1, 0, 0, 1);
    r->material.texture = "beam";
    r->material.textureOffset = Vec2(0.25f, 0);
    r->material.emissive = true;
    const RenderList& list = collect();
    ASSERT_EQ(list.meshes.size(), 1u);
    const MeshDraw& d = list.meshes[0];
    EXPECT_EQ(d.layer, 9);
    // With no rotation, the first column holds the x axis times its scale of 2, and the fourth the
    // position.
    EXPECT_FLOAT_EQ(d.world[0].x, 2.0f);
    EXPECT_FLOAT_EQ(d.world[3].y, 2.0f);
    EXPECT_EQ(d.material.color, Color(1, 0, 0, 1));
    // The component names its texture by string; the draw carries a resolved handle, which tests
    // true when the texture was found.
    EXPECT_TRUE(d.material.texture);
    EXPECT_EQ(d.material.textureOffset, Vec2(0.25f, 0));
    EXPECT_TRUE(d.material.emissive);

    // Materials are copied from the component at each collection, so a plain field write, without
    // any notification, must reach the next list.
    r->material.textureOffset = Vec2(0.5f, 0);  // scrolled by game code
    EXPECT_EQ(collect().meshes[0].material.textureOffset, Vec2(0.5f, 0));
}

TEST_F(RenderCollectorTest, EqualShapesShareOneMeshAndAChangedShapeGetsItsOwn) {
    MeshRenderer* a = box("A", Vec3(0));
    MeshRenderer* b = box("B", Vec3(1));
    collect();
    // Two renderers but one mesh in the table, since both still have the default shape.
    EXPECT_EQ(render.meshes().size(), 1u);
    EXPECT_EQ(render.lastFrame().meshes[0].mesh, render.lastFrame().meshes[1].mesh);
    // Changing b must not alter the mesh that a goes on using, so the new shape gets a second
    // entry.
    b->shape.kind = MeshShapeKind::Cylinder;
    collect();
    EXPECT_EQ(render.meshes().size(), 2u);
    EXPECT_FALSE(render.lastFrame().meshes[0].mesh == render.lastFrame().meshes[1].mesh);
    (void)a;
}

TEST_F(RenderCollectorTest, LinePointsAreInWorldSpace) {
    SceneObject* gun = runtime.createObject("Gun");
    gun->transform().setPosition(Vec3(10, 0, 0));
    gun->transform().setLocalScale(Vec3(2));
    auto* local = runtime.createObject("Local", gun)->AddComponent<LineRenderer>();
    // Local points go through the object's matrix, including the parent's scale of 2 and shift of
    // 10: x = 1 becomes 1 * 2 + 10 = 12. The other line keeps the default and ignores the parent.
    local->useWorldSpace = false;
    local->positions = {Vec3(0, 0, 0), Vec3(1, 0, 0)};
    auto* world = runtime.createObject("World", gun)->AddComponent<LineRenderer>();
    // Only the second point is set afterwards, so the first is expected at the origin.
    world->setPositionCount(2);
    world->SetPosition(1, Vec3(3, 4, 0));
    world->startWidth = 0.2f;
    world->endWidth = 0.4f;
    const RenderList& list = collect();
    ASSERT_EQ(list.lines.size(), 2u);
    ASSERT_EQ(list.linePoints.size(), 4u);
    EXPECT_EQ(list.linePoints[0], Vec3(10, 0, 0));
    EXPECT_EQ(list.linePoints[1], Vec3(12, 0, 0));
    EXPECT_EQ(list.linePoints[2], Vec3(0, 0, 0));
    EXPECT_EQ(list.linePoints[3], Vec3(3, 4, 0));
    // The points of all lines share one array and each line refers to its own stretch: the first
    // takes entries 0 and 1, so this one starts at 2.
    EXPECT_EQ(list.lines[1].firstPoint, 2u);
    // A line is drawn with one width, the mean of its ends: (0.2 + 0.4) / 2 = 0.3.
    EXPECT_NEAR(list.lines[1].width, 0.3f, 1e-6f);
}

TEST_F(RenderCollectorTest, ParticlesLightsAndSpritesAreCollected) {
    auto* sparks = runtime.createObject("Sparks")->AddComponent<ParticleSystem>();
    sparks->rateOverTime = 0;
    sparks->bursts = {{0, 6}};
    // Without speed or radius all six particles stay at the object, so the first one's position
    // can be compared exactly.
    sparks->startSpeed = 0;
    sparks->transform().setPosition(Vec3(0, 3, 0));
    sparks->shape.radius = 0;
    // Collecting does not advance time; it takes a frame for the burst to fire.
    runtime.frame(0.05f);

    auto* sun = runtime.createObject("Sun")->AddComponent<Light>();
    sun->intensity = 0.7f;
    sun->transform().setEulerAngles(Vec3(90, 0, 0));  // forward turned straight down
    // The list has room for one sun, so of two directional lights one has to win: here the first
    // made, which is also the stronger.
    runtime.createObject("Second sun")->AddComponent<Light>()->intensity = 0.1f;
    auto* lamp = runtime.createObject("Lamp")->AddComponent<Light>();
    lamp->lightType = LightType::Point;
    lamp->range = 4;
    lamp->transform().setPosition(Vec3(1, 2, 3));
    auto* sprite = runtime.createObject("Sign")->AddComponent<SpriteRenderer>();
    sprite->size = Vec2(3, 2);

    const RenderList& list = collect();
    ASSERT_EQ(list.particleBatches.size(), 1u);
    EXPECT_EQ(list.particleBatches[0].count, 6u);
    EXPECT_EQ(list.particles[0].position, Vec3(0, 3, 0));
    EXPECT_FLOAT_EQ(list.lighting.sun.intensity, 0.7f);
    // The direction is the light's forward axis, +z, which a turn of 90 degrees about x points to
    // -y.
    EXPECT_NEAR(list.lighting.sun.direction.y, -1.0f, 1e-5f);
    ASSERT_EQ(list.lighting.pointLights.size(), 1u);
    EXPECT_EQ(list.lighting.pointLights[0].position, Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(list.lighting.pointLights[0].range, 4.0f);
    ASSERT_EQ(list.meshes.size(), 1u);
    // The sprite arrives as an ordinary mesh draw, the only one in this scene. Its size of 3 x 2
    // sits in the matrix as a scale, and it is unlit.
    EXPECT_FLOAT_EQ(list.meshes[0].world[0].x, 3.0f);
    EXPECT_FLOAT_EQ(list.meshes[0].world[1].y, 2.0f);
    EXPECT_TRUE(list.meshes[0].material.unlit);
}

TEST_F(RenderCollectorTest, EndFrameDrawsTheListWithTheRenderer) {
    box("A", Vec3(0, 0, 0));
    auto* camera = runtime.createObject("Main Camera")->AddComponent<Camera>();
    camera->transform().setPosition(Vec3(0, 0, -10));
    // No call to collect() here: the frame itself must gather the list and hand it to the
    // renderer.
    runtime.frame(0.05f);
    EXPECT_EQ(render.lastFrame().meshes.size(), 1u);
    EXPECT_EQ(render.renderer().lastFrameStats().triangles, 12u + 2u);  // the box and the sky quad
}

TEST_F(RenderCollectorTest, UnknownTextureDrawsUntexturedAndIsReportedOnce) {
    int errors = 0;
    log::setCapture([&](LogLevel level, std::string_view) { errors += level == LogLevel::Error ? 1 : 0; });
    box("A", Vec3(0))->material.texture = "no such texture";
    // Collected twice on purpose: the missing texture has to be looked up again without a second
    // error.
    collect();
    collect();
    // Removed while errors still exists, since the capture refers to it.
    log::setCapture(nullptr);
    EXPECT_FALSE(render.lastFrame().meshes[0].material.texture);
    EXPECT_EQ(errors, 1);
}

TEST(MeshTrianglesTest, GivesTheWeldedTrianglesOfTheObjectsShape) {
    registerRenderTypes();
    Runtime runtime;
    SceneObject* crate = runtime.createObject("Crate");
    std::vector<Vec3> positions;
    std::vector<std::uint32_t> indices;
    // An object without a mesh renderer has no triangles to give, and the call reports that by
    // returning false.
    EXPECT_FALSE(meshTriangles(*crate, positions, indices));
    auto* r = crate->AddComponent<MeshRenderer>();
    r->shape.size = Vec3(2, 2, 2);
    ASSERT_TRUE(meshTriangles(*crate, positions, indices));
    // Welded like the collider mesh: 8 shared corners and 12 * 3 indices. A size of 2 puts every
    // corner at x = 1 or x = -1.
    EXPECT_EQ(positions.size(), 8u);
    EXPECT_EQ(indices.size(), 36u);
    for (const Vec3& p : positions)
        EXPECT_FLOAT_EQ(std::fabs(p.x), 1.0f);
}

TEST(RenderSceneFileTest, RenderComponentsLoadFromAScene) {
    registerRenderTypes();
    sc::test::ContentFixture files;
    // One object for each component under test, holding just the values checked below. Colours
    // appear both as a hex string and as a list of numbers, and enum values are given by name.
    files.scene("Lit", R"({"objects": [
        {"name": "Main Camera", "position": [0, 2, -12],
         "components": [{"type": "Camera", "fieldOfView": 50, "clearFlags": "SolidColor",
                         "backgroundColor": "#203040"}]},
        {"name": "Ground", "components": [{"type": "MeshRenderer",
            "shape": {"kind": "Extruded", "points": [[0, 0], [4, 0], [4, 1], [0, 1]], "depth": 3},
            "material": {"color": [0.3, 0.6, 0.2], "texture": "noise", "textureScale": [2, 1]}}]},
        {"name": "Beam", "components": [{"type": "LineRenderer", "positions": [[0, 1, 0], [5, 1, 0]],
            "textureMode": "Tile", "material": {"texture": "beam", "emissive": true}}]},
        {"name": "Blast", "components": [{"type": "ParticleSystem", "looping": false,
            "bursts": [{"time": 0, "count": 12}], "shape": {"type": "Sphere", "radius": 0.5}}]},
        {"name": "Robot", "components": [{"type": "Animation", "clips": [{"name": "Walk", "length": 1,
            "loop": true, "tracks": [{"path": "", "property": "LocalRotation",
            "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 30]}]}]}]}]},
        {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "Light", "intensity": 0.9}]}
    ]})");
    // The first constructor argument is the content folder, here the one into which the fixture
    // wrote the scene.
    Runtime runtime({files.dir()});
    RenderSystem& render = runtime.addSubsystem<RenderSystem>();
    runtime.loadSceneNow("Lit");
    // Lets the burst fire and fills lastFrame(), from which the checks read.
    runtime.frame(0.05f);
    const RenderList& list = render.lastFrame();
    ASSERT_EQ(list.cameras.size(), 1u);
    EXPECT_EQ(list.cameras[0].clearMode, ClearMode::Color);
    EXPECT_EQ(list.meshes.size(), 1u);
    EXPECT_EQ(list.meshes[0].material.textureScale, Vec2(2, 1));
    ASSERT_EQ(list.lines.size(), 1u);
    EXPECT_EQ(list.lines[0].textureMode, LineTextureMode::Tile);
    // The scene names no blend mode; the line with the emissive beam material comes out additive.
    EXPECT_EQ(list.lines[0].blend, BlendMode::Additive);
    // at() throws on an empty list, so a missing batch fails the test without an ASSERT of its
    // own.
    EXPECT_EQ(list.particleBatches.at(0).count, 12u);
    // Nothing in the test starts the clip: loading the scene and running a frame is enough.
    EXPECT_TRUE(runtime.Find("Robot")->GetComponent<Animation>()->IsPlaying("Walk"));
    EXPECT_FLOAT_EQ(list.lighting.sun.intensity, 0.9f);
}

TEST(RenderSceneFileTest, AWrongShapeKindStopsTheLoad) {
    registerRenderTypes();
    sc::test::ContentFixture files;
    files.scene("Bad", R"({"objects": [{"name": "Crate",
        "components": [{"type": "MeshRenderer", "shape": {"kind": "Pyramid"}}]}]})");
    Runtime runtime({files.dir()});
    // An unknown enum name must end the load with an exception, not fall back to the default
    // shape.
    EXPECT_THROW(runtime.loadSceneNow("Bad"), ContentError);
}

}  // namespace
