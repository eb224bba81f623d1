/*
 * Builds one mesh of each MeshFactory shape and checks it against figures worked out by hand:
 * triangle count, bounds, enclosed volume, normals and texture coordinates. A shared table of
 * convex solids feeds the two broad tests, which lean on the geometry helpers of MeshTestUtil.h.
 * The narrower tests cover what that table cannot, such as concave outlines, degenerate input,
 * welding, and appending or rotating what has been built.
 */
#include "platform/render/MeshFactory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MeshTestUtil.h"

using namespace sc;

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Area of a regular n-gon of circumradius r.
float ngonArea(int n, float r) {
    // The polygon is n triangles meeting at the centre, each of area r * r * sin(2 pi / n) / 2.
    // For n = 8 and r = 1 that gives 4 * sin(45 degrees), about 2.83.
    return 0.5f * static_cast<float>(n) * r * r * std::sin(2.0f * kPi / static_cast<float>(n));
}

struct SolidCase {
    std::string name;
    MeshData mesh;
    std::size_t triangles;
    Vec3 min, max;
    // 0 means that no exact figure is given; the mesh must then only enclose a positive volume.
    float volume;
};

std::vector<SolidCase> solids() {
    // sin(60 degrees), about 0.866. A hexagon with a corner on one axis reaches the full radius
    // there but only 0.866 of it across, hence the uneven bounds of the six-sided solids.
    // Cylinders count four triangles per segment (8 * 4 = 32), and the 4-ring sphere has (1 + 2 +
    // 2 + 1) * 6 = 36, as the rings at the poles need one per segment. The wedge is half its box:
    // 8 / 2 = 4.
    const float s60 = std::sin(kPi / 3.0f);
    return {
        {"box", MeshFactory::box({2, 4, 6}), 12, {-1, -2, -3}, {1, 2, 3}, 48.0f},
        {"cylinderY",
         MeshFactory::cylinder(1, 2, 8, Axis::Y),
         32,
         {-1, -1, -1},
         {1, 1, 1},
         ngonArea(8, 1) * 2},
        {"cylinderX",
         MeshFactory::cylinder(1, 2, 6, Axis::X),
         24,
         {-1, -1, -s60},
         {1, 1, s60},
         ngonArea(6, 1) * 2},
        {"cylinderZ",
         MeshFactory::cylinder(0.5f, 3, 6, Axis::Z),
         24,
         {-0.5f, -0.5f * s60, -1.5f},
         {0.5f, 0.5f * s60, 1.5f},
         ngonArea(6, 0.5f) * 3},
        {"sphere", MeshFactory::sphere(1, 4, 6), 36, {-1, -1, -s60}, {1, 1, s60}, 0.0f},
        {"wedge", MeshFactory::wedge({2, 2, 2}), 8, {-1, -1, -1}, {1, 1, 1}, 4.0f},
    };
}

void expectVec(const Vec3& a, const Vec3& b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

}  // namespace

TEST(MeshFactoryTest, SolidsHaveExpectedTrianglesBoundsAndVolume) {
    for (const SolidCase& c : solids()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.mesh.triangleCount(), c.triangles);
        const Aabb box = c.mesh.bounds();
        expectVec(box.min, c.min, "min");
        expectVec(box.max, c.max, "max");
        if (c.volume > 0.0f) {
            EXPECT_NEAR(test::volume(c.mesh), c.volume, 1e-3f);
        }
        // Holds for the sphere too, and fails if a solid is wound inside out, since the signed
        // volume then turns negative.
        EXPECT_GT(test::volume(c.mesh), 0.0f);
        EXPECT_TRUE(test::closedAndConsistent(c.mesh));
    }
}

TEST(MeshFactoryTest, ConvexSolidsHaveFlatUnitNormalsPointingOut) {
    for (const SolidCase& c : solids()) {
        SCOPED_TRACE(c.name);
        // The mean corner lies inside every convex solid, even where a face cuts the box centre.
        const TriangleMesh corners = c.mesh.triangleMesh();
        Vec3 centre(0.0f);
        for (const Vec3& p : corners.positions)
            centre += p / static_cast<float>(corners.positions.size());
        for (std::size_t t = 0; t < c.mesh.triangleCount(); ++t) {
            const Vec3 n = test::faceNormal(c.mesh, t);
            Vec3 centroid(0.0f);
            for (int k = 0; k < 3; ++k) {
                const Vertex& v = c.mesh.vertices[c.mesh.indices[t * 3 + k]];
                EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
                // Flat shading: every corner carries the face's own normal.
                EXPECT_GT(glm::dot(v.normal, n), 0.9999f) << "triangle " << t;
                centroid += v.position / 3.0f;
            }
            // From a point inside a convex solid, the way to any face runs along that face's
            // outward normal, so a face wound inwards gives a negative product. A concave solid
            // must not join the table, as this argument fails for it.
            EXPECT_GT(glm::dot(n, centroid - centre), 0.0f) << "triangle " << t;
        }
    }
}

TEST(MeshFactoryTest, WedgeSlopeRisesTowardsPlusX) {
    const MeshData m = MeshFactory::wedge({2, 1, 1});
    bool foundSlope = false;
    for (std::size_t t = 0; t < m.triangleCount(); ++t) {
        const Vec3 n = test::faceNormal(m, t);
        // A wedge has no flat top, so only the slope has a normal with a clear upward part. Here
        // it climbs 1 over a run of 2, giving a normal of about (-0.45, 0.89, 0).
        if (n.y > 0.1f) {
            foundSlope = true;
            EXPECT_LT(n.x, 0.0f);  // the slope looks up and back towards -x
            EXPECT_NEAR(n.z, 0.0f, 1e-5f);
        }
    }
    EXPECT_TRUE(foundSlope);
}

TEST(MeshFactoryTest, QuadFacesTheCamera) {
    const MeshData m = MeshFactory::quad({2, 4});
    ASSERT_EQ(m.triangleCount(), 2u);
    for (std::size_t t = 0; t < 2; ++t)
        expectVec(test::faceNormal(m, t), {0, 0, -1}, "normal");
    expectVec(m.bounds().min, {-1, -2, 0}, "min");
    expectVec(m.bounds().max, {1, 2, 0}, "max");
}

TEST(MeshFactoryTest, BoxFrontFaceUvsReadLeftToRightForTheCamera) {
    const MeshData m = MeshFactory::box({2, 2, 2});
    for (const Vertex& v : m.vertices) {
        if (v.normal.z > 0.99f || v.normal.z < -0.99f) {
            if (v.normal.z < 0) {
                // x runs from -1 to 1 on this box, so u runs from 0 to 1. The far face is left out
                // here because it is seen from the other side; v is checked on both.
                EXPECT_FLOAT_EQ(v.uv.x, (v.position.x + 1) / 2);  // the face towards the camera
            }
            EXPECT_FLOAT_EQ(v.uv.y, (v.position.y + 1) / 2);
        }
    }
}

TEST(MeshFactoryTest, ExtrudedConcavePolygonCoversItsAreaInEitherWinding) {
    // An L: a 4 x 1 foot and a 1 x 3 post, area 4 + 3 = 7.
    std::vector<Vec2> ccw = {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}};
    std::vector<Vec2> cw(ccw.rbegin(), ccw.rend());
    for (const auto* outline : {&ccw, &cw}) {
        const MeshData m = MeshFactory::extrudedPolygon(*outline, 2.0f);
        // Area 7 times depth 2. A clockwise outline that was not turned round would come out as
        // -14.
        EXPECT_NEAR(test::volume(m), 14.0f, 1e-4f);
        EXPECT_TRUE(test::closedAndConsistent(m));
        float frontArea = 0.0f;
        for (std::size_t t = 0; t < m.triangleCount(); ++t) {
            const Vec3 n = test::faceNormal(m, t);
            const Vec3& a = m.vertices[m.indices[t * 3]].position;
            const Vec3& b = m.vertices[m.indices[t * 3 + 1]].position;
            const Vec3& c = m.vertices[m.indices[t * 3 + 2]].position;
            if (n.z < -0.99f) {
                // The depth is centred on z = 0, so a depth of 2 puts the front cap at -1.
                EXPECT_FLOAT_EQ(a.z, -1.0f);
                frontArea += 0.5f * glm::length(glm::cross(b - a, c - a));
            }
        }
        EXPECT_NEAR(frontArea, 7.0f, 1e-4f);
        expectVec(m.bounds().min, {0, 0, -1}, "min");
        expectVec(m.bounds().max, {4, 4, 1}, "max");
    }
}

TEST(MeshFactoryTest, ExtrudedPolygonSideUvsRunAlongTheOutline) {
    const std::vector<Vec2> square = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    const MeshData m = MeshFactory::extrudedPolygon(square, 1.0f);
    float longest = 0.0f;
    for (const Vertex& v : m.vertices)
        if (std::fabs(v.normal.z) < 0.5f) longest = std::max(longest, v.uv.x);
    EXPECT_FLOAT_EQ(longest, 8.0f);  // the perimeter
}

TEST(MeshFactoryTest, DegeneratePolygonsGiveEmptyMeshes) {
    const std::vector<Vec2> line = {{0, 0}, {1, 0}, {2, 0}};
    const std::vector<Vec2> two = {{0, 0}, {1, 1}};
    // Three points on one line enclose no area, and two points are no polygon at all; both must
    // give an empty mesh, not a failure.
    EXPECT_EQ(MeshFactory::extrudedPolygon(line, 1).triangleCount(), 0u);
    EXPECT_EQ(MeshFactory::extrudedPolygon(two, 1).triangleCount(), 0u);
}

TEST(MeshFactoryTest, TriangleMeshWeldsCornersForColliders) {
    const TriangleMesh t = MeshFactory::box({1, 1, 1}).triangleMesh();
    // Corners at the same position merge into one, leaving 8, while the 12 triangles keep their 36
    // indices.
    EXPECT_EQ(t.positions.size(), 8u);
    EXPECT_EQ(t.indices.size(), 36u);
}

TEST(MeshFactoryTest, AppendMovesTintsAndKeepsMirroredFacesOutward) {
    MeshData model;
    model.append(MeshFactory::box({1, 1, 1}), composeTRS({5, 0, 0}, Quat(1, 0, 0, 0), {1, 1, 1}),
                 Color(1, 0, 0));
    // A mirroring scale must not turn the second box inside out.
    model.append(MeshFactory::wedge({1, 1, 1}), composeTRS({-5, 0, 0}, Quat(1, 0, 0, 0), {-2, 1, 1}));
    EXPECT_EQ(model.triangleCount(), 20u);
    // The box gives 1. The wedge gives 0.5, doubled by the scale of 2 along x; a winding left
    // mirrored would subtract that 1 instead of adding it.
    EXPECT_NEAR(test::volume(model), 1.0f + 1.0f, 1e-4f);
    EXPECT_TRUE(test::closedAndConsistent(model));
    expectVec(model.bounds().min, {-6, -0.5f, -0.5f}, "min");
    expectVec(model.bounds().max, {5.5f, 0.5f, 0.5f}, "max");
    EXPECT_EQ(model.vertices.front().color, Vec4(1, 0, 0, 1));
    // The wedge was appended last and without a tint, so its vertices stay white.
    EXPECT_EQ(model.vertices.back().color, Vec4(1, 1, 1, 1));
    for (std::size_t t = 0; t < model.triangleCount(); ++t) {
        const Vertex& v = model.vertices[model.indices[t * 3]];
        // Stored normals and winding have to be turned together under the mirroring scale; fixing
        // only one of them leaves them opposed here.
        EXPECT_GT(glm::dot(v.normal, test::faceNormal(model, t)), 0.9999f);
    }
}

TEST(MeshFactoryTest, BoundsFollowRotation) {
    const Aabb unit = MeshFactory::box({2, 2, 2}).bounds();
    const Aabb turned = unit.transformed(composeTRS({1, 0, 0}, quatFromEuler({0, 0, 45}), {1, 1, 1}));
    // Half the diagonal of the 2 x 2 face: after 45 degrees the corners lie on the axes at 1.414,
    // so with the shift of 1 the box spans x from -0.414 to 2.414.
    const float r = std::sqrt(2.0f);
    expectVec(turned.min, {1 - r, -r, -1}, "min");
    expectVec(turned.max, {1 + r, r, 1}, "max");
    EXPECT_TRUE(Aabb().empty());
}
