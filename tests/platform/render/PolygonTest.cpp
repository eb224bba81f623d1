/*
 * Tests polygonSignedArea and triangulatePolygon on outlines from a plain square to a 402-point
 * ground profile. Each triangulation is judged by its properties and not against a fixed list,
 * since many different ones are correct.
 */
#include "platform/render/Polygon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace sc;

namespace {

// Counts the edges crossed by a ray from p towards +x: an odd number means inside.
bool insidePolygon(const Vec2& p, const std::vector<Vec2>& poly) {
    bool in = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vec2& a = poly[i];
        const Vec2& b = poly[j];
        // Counting an end as above only when strictly greater lets a corner shared by two edges
        // count once. It also skips level edges, so the division never meets a zero height.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

struct PolyCase {
    std::string name;
    std::vector<Vec2> points;
    float area;  // unsigned
};

// Five teeth 1 wide and 3 high on a 9 x 1 base (area 24): strongly concave. It also has a
// collinear point on the base and one repeated corner.
std::vector<Vec2> comb() {
    // The base gives 9 and the teeth 5 * 1 * 3 = 15, together the 24 expected below.
    return {{0, 0}, {4.5f, 0}, {9, 0}, {9, 4}, {8, 4}, {8, 1}, {7, 1}, {7, 4}, {6, 4}, {6, 1}, {6, 1},
            {5, 1}, {5, 4},    {4, 4}, {4, 1}, {3, 1}, {3, 4}, {2, 4}, {2, 1}, {1, 1}, {1, 4}, {0, 4}};
}

}  // namespace

TEST(PolygonTest, TriangulatesSimplePolygonsIntoCounterClockwiseTrianglesThatTileThem) {
    std::vector<Vec2> star;
    for (int k = 0; k < 10; ++k) {
        const float a = 3.14159265f * 0.5f + 3.14159265f * static_cast<float>(k) / 5.0f;
        // Ten corners, 36 degrees apart from the top, alternate between radius 2 and 0.8, which
        // makes every second one concave.
        const float r = k % 2 == 0 ? 2.0f : 0.8f;
        star.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    const std::vector<Vec2> combPts = comb();
    // A long ground profile: many nearly straight corners that must all still count.
    std::vector<Vec2> ground;
    for (int i = 0; i < 400; ++i)
        ground.push_back({static_cast<float>(i) * 0.5f, std::sin(static_cast<float>(i) * 0.05f) * 5.0f});
    // Closes the shape well below the curve, whose lowest value is -5. The outline runs clockwise,
    // so its signed area is negative and the table takes the absolute value.
    ground.push_back({199.5f, -20});
    ground.push_back({0, -20});
    const PolyCase cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1.0f},
        {"clockwise L", {{0, 4}, {1, 4}, {1, 1}, {4, 1}, {4, 0}, {0, 0}}, 7.0f},
        {"star", star, std::fabs(polygonSignedArea(star))},
        {"comb", combPts, 24.0f},
        {"closing point repeated", {{0, 0}, {2, 0}, {2, 2}, {0, 0}}, 2.0f},
        {"ground", ground, std::fabs(polygonSignedArea(ground))},
    };
    for (const PolyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint32_t> tris = triangulatePolygon(c.points);
        ASSERT_EQ(tris.size() % 3, 0u);
        float sum = 0.0f;
        for (std::size_t t = 0; t < tris.size(); t += 3) {
            const Vec2 a = c.points[tris[t]], b = c.points[tris[t + 1]], d = c.points[tris[t + 2]];
            // Twice the signed area of the triangle, positive when it is counter-clockwise,
            // whichever way the outline ran.
            const float twice = (b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x);
            EXPECT_GT(twice, 0.0f) << "triangle " << t / 3;
            sum += twice * 0.5f;
            EXPECT_TRUE(insidePolygon((a + b + d) / 3.0f, c.points)) << "triangle " << t / 3;
        }
        // All inside, all positive, summing to the area: they cover the polygon without overlap.
        EXPECT_NEAR(sum, c.area, 1e-4f + c.area * 1e-5f);
        if (c.name == "ground") {
            // A polygon of n corners splits into n - 2 triangles, here 400, so a dropped corner
            // shows as a lower count.
            EXPECT_EQ(tris.size(), (c.points.size() - 2) * 3);
        }
    }
}

TEST(PolygonTest, SignedAreaTellsTheWinding) {
    const std::vector<Vec2> ccw = {{0, 0}, {2, 0}, {2, 3}};
    const std::vector<Vec2> cw = {{0, 0}, {2, 3}, {2, 0}};
    EXPECT_FLOAT_EQ(polygonSignedArea(ccw), 3.0f);
    EXPECT_FLOAT_EQ(polygonSignedArea(cw), -3.0f);
}
