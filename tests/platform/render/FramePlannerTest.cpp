/*
 * Checks how a render list is turned into camera passes, a draw order and frame statistics. The
 * fixture holds a null renderer, a unit box and a list whose first camera sits at z = -10 and
 * looks along +z. Tests add draws to that list, then either call frame() and compare the counts,
 * or run a FramePlanner themselves to see the order, the ranges and the bounds. Mesh handles
 * belong to the renderer or table that issued them, so a test that plans against its own MeshTable
 * replaces the fixture's box first.
 */
#include "platform/render/FramePlanner.h"

#include <gtest/gtest.h>

#include "platform/render/MeshFactory.h"
#include "platform/render/null/NullRenderer.h"

using namespace sc;

namespace {

class FramePlannerTest : public ::testing::Test {
  protected:
    NullRenderer renderer;
    RenderList list;
    // Members are initialised in the order they are declared, so renderer has to stay above this
    // line.
    MeshHandle box = renderer.addMesh(MeshFactory::box({1, 1, 1}));

    FramePlannerTest() {
        CameraView camera;
        camera.position = {0, 0, -10};
        camera.clearMode = ClearMode::Color;
        list.cameras.push_back(camera);
    }
    void addBox(const Vec3& at, float alpha = 1.0f, int layer = 0) {
        MeshDraw d;
        d.mesh = box;
        d.world = composeTRS(at, Quat(1, 0, 0, 0), {1, 1, 1});
        d.material.color.a = alpha;
        d.layer = layer;
        list.meshes.push_back(d);
    }
    FrameStats frame() {
        renderer.render(list, 640, 360);
        return renderer.lastFrameStats();
    }
};

}  // namespace

TEST_F(FramePlannerTest, CountsVisibleMeshesAndCullsTheRest) {
    addBox({0, 0, 0});
    addBox({0, 0, -20});  // behind the camera
    addBox({500, 0, 0});  // far off to the side
    addBox({1, 0, 0}, 1.0f, 5);
    // Clearing bit 5 hides the box on layer 5. That box is not counted as culled: only the one
    // behind and the one to the side make up the 2.
    list.cameras[0].cullingMask = ~(1u << 5);
    const FrameStats s = frame();
    EXPECT_EQ(s.drawCalls, 1u);
    EXPECT_EQ(s.triangles, 12u);
    EXPECT_EQ(s.culledMeshes, 2u);
}

TEST_F(FramePlannerTest, EveryEnabledCameraDrawsAgainAndTheSkyCostsOneQuad) {
    addBox({0, 0, 0});
    CameraView second = list.cameras[0];
    second.clearMode = ClearMode::SkyGradient;
    second.viewport = {0.5f, 0.5f, 0.5f, 0.5f};
    list.cameras.push_back(second);
    CameraView off = second;
    off.enabled = false;
    list.cameras.push_back(off);
    // Two cameras are on: two boxes and one sky quad make 3 draws, and 12 + 12 + 2 makes 26
    // triangles. The disabled camera adds nothing.
    const FrameStats s = frame();
    EXPECT_EQ(s.drawCalls, 3u);
    EXPECT_EQ(s.triangles, 26u);
}

TEST_F(FramePlannerTest, ReleasedMeshesDrawNothing) {
    addBox({0, 0, 0});
    // The list still names the released handle, which has to be passed over when the frame is
    // planned.
    renderer.releaseMesh(box);
    EXPECT_EQ(frame().drawCalls, 0u);
}

TEST_F(FramePlannerTest, OpaqueMeshesComeFirstThenBlendedOnesFarToNear) {
    FramePlanner planner;
    MeshTable table;
    // The planner looks meshes up in this local table, so addBox must use a handle from it and not
    // the renderer's.
    box = table.add(MeshFactory::box({1, 1, 1}));
    const MeshHandle quad = table.add(MeshFactory::quad({1, 1}));
    addBox({0, 0, 2}, 0.5f);  // 0
    addBox({0, 0, 0});        // 1
    addBox({0, 0, 8}, 0.5f);  // 2
    // Draw 3 is a copy of draw 1 with another mesh at the same spot. In the order of the list it
    // would come before draw 4, so the expected 1, 4, 3 shows that sorting took place.
    list.meshes.push_back(list.meshes[1]);
    list.meshes.back().mesh = quad;  // 3
    addBox({1, 0, 0});               // 4
    FramePlan plan;
    planner.plan(list, 640, 360, table, nullptr, plan);
    ASSERT_EQ(plan.passes.size(), 1u);
    const CameraPass& p = plan.passes[0];
    // The ranges are half-open and index into meshOrder, whose entries are in turn indices into
    // list.meshes.
    const std::vector<std::uint32_t> opaque(plan.meshOrder.begin() + p.opaqueBegin,
                                            plan.meshOrder.begin() + p.opaqueEnd);
    const std::vector<std::uint32_t> blended(plan.meshOrder.begin() + p.blendedBegin,
                                             plan.meshOrder.begin() + p.blendedEnd);
    EXPECT_EQ(opaque, (std::vector<std::uint32_t>{1, 4, 3}));  // grouped by mesh
    // Blending builds on what is already drawn, so the box at z = 8 comes before the one at z = 2.
    EXPECT_EQ(blended, (std::vector<std::uint32_t>{2, 0}));
    EXPECT_EQ(p.width, 640);
    EXPECT_EQ(p.height, 360);
}

// The GL back end draws the opaque range as it stands, so depth has to outrank the grouping.
TEST_F(FramePlannerTest, OpaqueMeshesComeNearestFirstAndEachWorldBoxIsKept) {
    FramePlanner planner;
    MeshTable table;
    box = table.add(MeshFactory::box({1, 1, 1}));
    const MeshHandle quad = table.add(MeshFactory::quad({1, 1}));
    addBox({0, 0, 0});
    list.meshes.back().mesh = quad;  // 0: 10 units away
    addBox({0, 0, 3});               // 1: 12.5
    addBox({0, 0, -3});              // 2: 6.5
    addBox({0, 0, -30});             // 3: behind the camera
    FramePlan plan;
    planner.plan(list, 640, 360, table, nullptr, plan);
    ASSERT_EQ(plan.passes.size(), 1u);
    const CameraPass& p = plan.passes[0];
    const std::vector<std::uint32_t> opaque(plan.meshOrder.begin() + p.opaqueBegin,
                                            plan.meshOrder.begin() + p.opaqueEnd);
    EXPECT_EQ(opaque, (std::vector<std::uint32_t>{2, 0, 1}));
    // Bounds are stored per mesh in the list, not per visible mesh: the box behind the camera is
    // missing from the opaque order but keeps its entry at index 3.
    ASSERT_EQ(plan.worldBounds.size(), list.meshes.size());
    EXPECT_FLOAT_EQ(plan.worldBounds[1].center().z, 3.0f);
    EXPECT_FLOAT_EQ(plan.worldBounds[3].center().z, -30.0f);
}

TEST_F(FramePlannerTest, LinesParticlesAndUiAreOneDrawEach) {
    const Vec3 pts[] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
    list.addLine(pts, LineDraw{});
    const Particle sparks[5] = {};
    list.addParticles(sparks, ParticleBatch{});
    list.addQuad({10, 10, 100, 100}, Color::white());
    list.addText({10, 10, 300, 50}, "Score 12", 30, Color::black());
    UiQuad& empty = list.addQuad({10, 10, 100, 100}, Color::white());
    empty.fillMethod = FillMethod::Horizontal;
    empty.fillAmount = 0.0f;
    const FrameStats s = frame();
    EXPECT_EQ(s.drawCalls, 4u);
    // Three points make two segments of 2 triangles, five particles make 10, and the quad and the
    // text take 2 each. The quad filled to 0 costs no draw.
    EXPECT_EQ(s.triangles, 4u + 10u + 2u + 2u);
}

TEST_F(FramePlannerTest, BrokenRangesAreSkippedNotRead) {
    LineDraw bad;
    // Pushed straight into the list, this range points at entries 3 to 12 while no points were
    // added at all.
    bad.firstPoint = 3;
    bad.pointCount = 10;
    list.lines.push_back(bad);
    ParticleBatch badBatch;
    badBatch.first = 1;
    badBatch.count = 4;
    list.particleBatches.push_back(badBatch);
    EXPECT_EQ(frame().drawCalls, 0u);
}

TEST_F(FramePlannerTest, PerspectiveMapsTheViewAxisToTheScreenCentre) {
    const CameraView& camera = list.cameras[0];
    const Mat4 vp = FramePlanner::viewProjection(camera, 16.0f / 9.0f);
    const Vec4 ahead = vp * Vec4(0, 0, 0, 1);
    // The origin lies on the view axis, so x is 0 once it is divided by w.
    EXPECT_NEAR(ahead.x / ahead.w, 0.0f, 1e-5f);
    const Vec4 right = vp * Vec4(1, 1, 0, 1);
    EXPECT_GT(right.x / right.w, 0.0f);  // +x is to the right
    EXPECT_GT(right.y / right.w, 0.0f);  // +y is up
    const Vec4 nearer = vp * Vec4(0, 0, -5, 1);
    EXPECT_LT(nearer.z / nearer.w, ahead.z / ahead.w);  // nearer means smaller depth
}

// The null back end counts particles instead of building them; its stats must match a full plan.
TEST_F(FramePlannerTest, CountedParticlesGiveTheStatsOfBuiltOnes) {
    Particle sparks[6];
    sparks[1].size = 0.0f;  // not drawn
    sparks[4].size = -1.0f;
    sparks[5].position = {0, 0, 30};
    list.addParticles(sparks, ParticleBatch{});
    Particle nothing[2];
    nothing[0].size = nothing[1].size = 0.0f;
    list.addParticles(nothing, ParticleBatch{});  // no batch at all
    ParticleBatch hidden;
    hidden.layer = 5;
    // Of these two particles only the first has a size above zero, and only the first camera sees
    // layer 5.
    list.addParticles(std::span(sparks).first(2), hidden);
    CameraView second = list.cameras[0];
    second.cullingMask = ~(1u << 5);
    list.cameras.push_back(second);

    FramePlanner full;
    FramePlan plan;
    full.plan(list, 640, 360, MeshTable{}, nullptr, plan);
    const FrameStats counted = frame();
    EXPECT_EQ(counted.drawCalls, plan.stats.drawCalls);
    EXPECT_EQ(counted.triangles, plan.stats.triangles);
    EXPECT_EQ(counted.drawCalls, 3u);
    // Four of the six sparks are drawable and both cameras see them, giving 16 triangles; the
    // hidden batch adds 2 for one camera. Likewise the draws are 2 + 1.
    EXPECT_EQ(counted.triangles, 4u * 2u * 2u + 1u * 2u);
}
