// Splitting outlines into convex pieces the engine can take.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/physics2d/ConvexDecomposition.h"

using namespace sc;

namespace {

// Checks the output of ConvexDecomposition::split by geometry instead of by exact corner lists, so
// another cut that is just as valid still passes. Each outline in the table must give convex
// counterclockwise pieces of 3 to 8 corners whose areas add up to the area of the outline. area()
// is signed and serves both that sum and the winding test in convexCounterclockwise(). A second
// test takes an outline that crosses itself and one with no area.
float area(const std::vector<Vec2>& p) {
    float sum = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec2 a = p[i];
        const Vec2 b = p[(i + 1) % p.size()];
        sum += a.x * b.y - a.y * b.x;
    }
    // Half the shoelace sum: positive for counterclockwise corners, negative for clockwise ones.
    // The unit square (0,0), (1,0), (1,1), (0,1) sums 0 + 1 + 1 + 0 = 2 and gives 1.
    return sum / 2;
}

bool convexCounterclockwise(const std::vector<Vec2>& p) {
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec2 a = p[i];
        const Vec2 b = p[(i + 1) % p.size()];
        const Vec2 c = p[(i + 2) % p.size()];
        const Vec2 u = b - a;
        const Vec2 v = c - b;
        // The tolerance grows with both edge lengths, so it limits the angle of a right turn
        // (about 1e-5 radians) whatever the size of the piece. Straight runs have a cross product
        // of zero and pass.
        if (u.x * v.y - u.y * v.x < -1e-5f * glm::length(u) * glm::length(v)) return false;
    }
    // Corners that all lie on one line pass the turn test above; only the positive area rejects
    // them.
    return area(p) > 0;
}

std::vector<Vec2> groundStrip(int corners) {
    // A bumpy track top from left to right, closed underneath: concave in many places.
    std::vector<Vec2> p;
    for (int i = 0; i < corners; ++i)
        p.push_back({i * 2.0f, std::sin(i * 0.7f) * 1.5f + (i % 3 == 0 ? 0.8f : 0.0f)});
    p.push_back({(corners - 1) * 2.0f, -6});
    p.push_back({0, -6});
    return p;
}

TEST(ConvexDecompositionTest, PiecesAreConvexSmallAndCoverTheOutline) {
    const struct {
        const char* name;
        std::vector<Vec2> outline;
        std::size_t maxPieces;
    } cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1},
        {"L", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, 2},
        {"repeats and straight runs", {{0, 0}, {0, 0}, {1, 0}, {2, 0}, {2, 2}, {2, 2}, {0, 2}, {0, 1}}, 1},
        {"twelve-sided convex", {}, 2},
        {"comb",
         {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}},
         6},
        {"ground strip", groundStrip(40), 40},
        {"long ground strip", groundStrip(300), 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Vec2> outline = c.outline;
        // An empty outline stands for a circle of radius 3 cut into 12 corners, 0.5236 radians (30
        // degrees) apart. At 8 corners a piece it needs one cut, for example into 8 and 6 corners,
        // since both pieces keep the two ends of the cut.
        if (outline.empty()) {
            for (int i = 0; i < 12; ++i)
                outline.push_back({std::cos(i * 0.5236f) * 3, std::sin(i * 0.5236f) * 3});
        }
        std::vector<std::vector<Vec2>> pieces;
        EXPECT_TRUE(ConvexDecomposition::split(outline, 8, pieces));
        ASSERT_FALSE(pieces.empty());
        EXPECT_LE(pieces.size(), c.maxPieces);
        float covered = 0;
        for (const auto& piece : pieces) {
            EXPECT_GE(piece.size(), 3u);
            EXPECT_LE(piece.size(), 8u);
            EXPECT_TRUE(convexCounterclockwise(piece));
            covered += area(piece);
        }
        // A clockwise outline has a negative area while its pieces are counterclockwise, hence the
        // absolute value.
        EXPECT_NEAR(covered, std::abs(area(outline)), 1e-3f * std::abs(area(outline)));
    }
}

TEST(ConvexDecompositionTest, CrossingOutlineIsReportedAndNothingDegenerateComesOut) {
    std::vector<std::vector<Vec2>> pieces;
    EXPECT_FALSE(ConvexDecomposition::split({{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 8, pieces));
    for (const auto& piece : pieces)
        EXPECT_TRUE(convexCounterclockwise(piece));

    // The vector is reused from the call above, so it has to come back empty even if that call
    // left pieces in it.
    EXPECT_TRUE(ConvexDecomposition::split({{0, 0}, {1, 0}, {2, 0}}, 8, pieces));
    EXPECT_TRUE(pieces.empty()) << "a flat outline has no area to give";
}

}  // namespace
