#include "platform/render/SpriteBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "FakeTextSource.h"

using namespace sc;

namespace {

// Pixel position of a clip-space vertex.
Vec2 pixel(const SpriteVertex& v, const UiSpace& s) {
    return {(v.position.x + 1) * 0.5f * static_cast<float>(s.widthPx),
            (v.position.y + 1) * 0.5f * static_cast<float>(s.heightPx)};
}

float area(const SpriteGeometry& g, const UiSpace& s) {
    float sum = 0.0f;
    for (std::size_t i = 0; i + 2 < g.vertices.size(); i += 3) {
        const Vec2 a = pixel(g.vertices[i], s), b = pixel(g.vertices[i + 1], s),
                   c = pixel(g.vertices[i + 2], s);
        sum += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
    }
    return sum;
}

const UiSpace kSpace{{1920, 1080}, 960, 540};  // half scale

}  // namespace

TEST(SpriteBuilderTest, HorizontalFillCoversTheLeftPartOnly) {
    SpriteBuilder b;
    SpriteGeometry g;
    UiQuad q;
    q.rect = {200, 100, 400, 200};
    q.fillMethod = FillMethod::Horizontal;
    q.fillAmount = 0.5f;
    b.uiQuad(g, q, kSpace);
    ASSERT_EQ(g.batches.size(), 1u);
    EXPECT_FALSE(g.batches[0].world);
    float minX = 1e9f, maxX = -1e9f, maxU = 0.0f;
    for (const SpriteVertex& v : g.vertices) {
        minX = std::min(minX, pixel(v, kSpace).x);
        maxX = std::max(maxX, pixel(v, kSpace).x);
        maxU = std::max(maxU, v.uv.x);
    }
    EXPECT_NEAR(minX, 100.0f, 1e-3f);
    EXPECT_NEAR(maxX, 200.0f, 1e-3f);  // (200 + 400 * 0.5) canvas units at half scale
    EXPECT_FLOAT_EQ(maxU, 0.5f);       // the picture is cut, not squeezed
}

TEST(SpriteBuilderTest, RadialFillSweepsClockwiseFromTheTop) {
    UiQuad q;
    q.rect = {0, 0, 400, 400};
    q.fillMethod = FillMethod::Radial360;
    const float full = 200.0f * 200.0f;
    // At the rect's corner directions (every 45 degrees) the swept share equals the fill.
    for (float fill : {0.125f, 0.25f, 0.5f, 0.875f, 1.0f}) {
        SpriteBuilder b;
        SpriteGeometry g;
        q.fillAmount = fill;
        b.uiQuad(g, q, kSpace);
        EXPECT_NEAR(area(g, kSpace) / full, fill, 1e-4f) << fill;
    }
    // A quarter covers only the top-right quadrant.
    SpriteBuilder b;
    SpriteGeometry g;
    q.fillAmount = 0.25f;
    b.uiQuad(g, q, kSpace);
    for (const SpriteVertex& v : g.vertices) {
        EXPECT_GE(pixel(v, kSpace).x, 100.0f - 1e-3f);
        EXPECT_GE(pixel(v, kSpace).y, 100.0f - 1e-3f);
    }
    // Nothing at zero, not even an empty draw call.
    SpriteGeometry none;
    q.fillAmount = 0.0f;
    b.uiQuad(none, q, kSpace);
    EXPECT_TRUE(none.batches.empty());
}

TEST(SpriteBuilderTest, RotatedQuadTurnsAboutItsCentre) {
    SpriteBuilder b;
    SpriteGeometry g;
    UiQuad q;
    q.rect = {0, 0, 400, 200};
    q.rotation = 90.0f;
    b.uiQuad(g, q, kSpace);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const SpriteVertex& v : g.vertices) {
        const Vec2 p = pixel(v, kSpace);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    EXPECT_NEAR(minX, 50.0f, 1e-3f);
    EXPECT_NEAR(maxX, 150.0f, 1e-3f);
    EXPECT_NEAR(minY, -50.0f, 1e-3f);
    EXPECT_NEAR(maxY, 150.0f, 1e-3f);
}

TEST(SpriteBuilderTest, TextIsAlignedInItsRectOnWholePixels) {
    test::FakeTextSource source;
    UiText t;
    t.text = "Hello";
    t.rect = {100.5f, 100, 400, 100};  // pixels 50.25 .. 250.25 wide, 50 .. 100 high
    t.fontSize = 40;
    const struct {
        TextAlignH h;
        TextAlignV v;
        Vec2 corner;  // expected bottom-left pixel of the text
    } cases[] = {
        {TextAlignH::Left, TextAlignV::Top, {50, 80}},
        {TextAlignH::Center, TextAlignV::Middle, {100, 65}},
        {TextAlignH::Right, TextAlignV::Bottom, {150, 50}},
    };
    for (const auto& c : cases) {
        SpriteBuilder b;
        SpriteGeometry g;
        t.alignH = c.h;
        t.alignV = c.v;
        b.uiText(g, t, kSpace, source);
        ASSERT_EQ(g.batches.size(), 1u);
        EXPECT_EQ(g.batches[0].texture, TextureHandle{42});
        const Vec2 p = pixel(g.vertices[0], kSpace);
        EXPECT_NEAR(p.x, c.corner.x, 1e-3f);
        EXPECT_NEAR(p.y, c.corner.y, 1e-3f);
    }
    EXPECT_EQ(source.lastPixelSize, 20);  // 40 canvas units at half scale
    EXPECT_EQ(source.lastText, "Hello");
}

TEST(SpriteBuilderTest, ALabelWiderThanItsBoxShrinksToFitIt) {
    test::FakeTextSource source;
    source.advance = 0.7f;
    UiText t;
    t.text = "PLASMA GUN";      // 10 characters: 91 pixels at 13
    t.rect = {0, 0, 160, 170};  // 80 pixels wide at half scale
    t.fontSize = 26;
    t.alignH = TextAlignH::Center;
    SpriteBuilder b;
    SpriteGeometry g;
    b.uiText(g, t, kSpace, source);
    ASSERT_EQ(g.batches.size(), 1u);
    EXPECT_EQ(source.lastPixelSize, 11);
    const float width = pixel(g.vertices[1], kSpace).x - pixel(g.vertices[0], kSpace).x;
    EXPECT_LE(width, 80.0f);
    EXPECT_GT(width, 70.0f);

    t.text = "GUN";  // fits: keeps its size
    b.uiText(g, t, kSpace, source);
    EXPECT_EQ(source.lastPixelSize, 13);
}

TEST(SpriteBuilderTest, LineStripFacesTheCameraAndScrollsItsTexture) {
    SpriteBuilder b;
    SpriteGeometry g;
    CameraView camera;
    camera.position = {0, 0, -10};
    const Vec3 points[] = {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}};
    LineDraw style;
    style.width = 0.5f;
    style.textureOffset = {0.25f, 0.0f};
    b.line(g, points, style, CameraBasis::of(camera));
    ASSERT_EQ(g.batches.size(), 1u);
    EXPECT_EQ(g.batches[0].vertexCount, 12u);  // two segments, two triangles each
    EXPECT_TRUE(g.batches[0].repeat);
    float minU = 1e9f, maxU = -1e9f;
    for (const SpriteVertex& v : g.vertices) {
        // Seen from -z the strip spreads along y, half the width each side, and stays flat in z.
        EXPECT_NEAR(std::fabs(v.position.y), 0.25f, 1e-4f);
        EXPECT_NEAR(v.position.z, 0.0f, 1e-4f);
        minU = std::min(minU, v.uv.x);
        maxU = std::max(maxU, v.uv.x);
    }
    EXPECT_FLOAT_EQ(minU, 0.25f);
    EXPECT_FLOAT_EQ(maxU, 1.25f);

    SpriteGeometry tiled;
    style.textureMode = LineTextureMode::Tile;
    style.textureOffset = {0, 0};
    b.line(tiled, points, style, CameraBasis::of(camera));
    EXPECT_FLOAT_EQ(tiled.vertices[7].uv.x, 4.0f);  // one repeat per world unit

    SpriteGeometry none;
    b.line(none, std::span(points, 1), style, CameraBasis::of(camera));
    EXPECT_TRUE(none.batches.empty());
}

TEST(SpriteBuilderTest, BlendedParticlesPaintFarToNear) {
    SpriteBuilder b;
    SpriteGeometry g;
    CameraView camera;
    const Particle items[] = {
        {{0, 0, 1}, 1, Color(1, 0, 0)}, {{0, 0, 9}, 1, Color(0, 1, 0)}, {{0, 0, 5}, 2, Color(0, 0, 1)}};
    ParticleBatch style;
    style.blend = BlendMode::Alpha;
    b.particles(g, items, style, CameraBasis::of(camera));
    ASSERT_EQ(g.vertices.size(), 18u);
    EXPECT_EQ(g.vertices[0].color, Vec4(0, 1, 0, 1));
    EXPECT_EQ(g.vertices[6].color, Vec4(0, 0, 1, 1));
    EXPECT_EQ(g.vertices[12].color, Vec4(1, 0, 0, 1));
    // A size 2 particle spans 2 world units on the camera's right and up axes.
    EXPECT_NEAR(g.vertices[6].position.x, -1.0f, 1e-5f);
    EXPECT_NEAR(g.vertices[6].position.y, -1.0f, 1e-5f);
    EXPECT_EQ(g.batches[0].blend, SpriteBlend::Alpha);
}

namespace {

// The corner x and y of the pieces of a sliced quad, in pixels.
struct Extent {
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
};
Extent extentOf(const SpriteGeometry& g, const UiSpace& s) {
    Extent e;
    for (const SpriteVertex& v : g.vertices) {
        const Vec2 p = pixel(v, s);
        e.left = std::min(e.left, p.x);
        e.right = std::max(e.right, p.x);
        e.bottom = std::min(e.bottom, p.y);
        e.top = std::max(e.top, p.y);
    }
    return e;
}

// The pixel x of every vertex whose u is `u`.
std::vector<float> columnAt(const SpriteGeometry& g, const UiSpace& s, float u) {
    std::vector<float> xs;
    for (const SpriteVertex& v : g.vertices)
        if (std::fabs(v.uv.x - u) < 1e-6f) xs.push_back(pixel(v, s).x);
    return xs;
}

}  // namespace

TEST(SpriteBuilderTest, SlicedQuadKeepsItsCornersAtAnySizeAndCastsItsShadowOutside) {
    // Border 0.4 of which margin 0.2: the shadow is as wide as the corner round.
    const UiSlice slice{0.4f, 0.2f, 24.0f};
    struct Case {
        UiRect rect;
        float radius;  // pixels at half scale
        std::size_t pieces;
    };
    const Case cases[] = {
        {{100, 100, 600, 200}, 12.0f, 9},  // wide: 24 units
        {{100, 100, 200, 600}, 12.0f, 9},  // tall
        {{100, 100, 400, 30}, 7.5f, 6},    // a bar thinner than two corners: half its height, no middle row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rect.width);
        SpriteBuilder b;
        SpriteGeometry g;
        UiQuad q;
        q.rect = c.rect;
        q.slice = slice;
        b.uiQuad(g, q, kSpace);
        EXPECT_EQ(g.vertices.size(), c.pieces * 6u);
        const Extent e = extentOf(g, kSpace);
        EXPECT_NEAR(e.left, c.rect.x * 0.5f - c.radius, 1e-3f);
        EXPECT_NEAR(e.right, (c.rect.x + c.rect.width) * 0.5f + c.radius, 1e-3f);
        EXPECT_NEAR(e.bottom, c.rect.y * 0.5f - c.radius, 1e-3f);
        // The texture's corner round (u 0.2..0.4) ends `radius` pixels inside the rect's edge.
        for (float x : columnAt(g, kSpace, 0.4f))
            EXPECT_NEAR(x, c.rect.x * 0.5f + c.radius, 1e-3f);
    }
}

TEST(SpriteBuilderTest, SlicedBarFillEndsRoundInsideItsRect) {
    const UiSlice slice{0.4f, 0.0f, 24.0f};
    SpriteBuilder b;
    SpriteGeometry g;
    UiQuad q;
    q.rect = {0, 0, 400, 40};  // 200 x 20 pixels
    q.slice = slice;
    q.fillMethod = FillMethod::Horizontal;
    q.fillAmount = 0.5f;
    b.uiQuad(g, q, kSpace);
    const Extent e = extentOf(g, kSpace);
    EXPECT_NEAR(e.left, 0.0f, 1e-3f);
    EXPECT_NEAR(e.right, 100.0f, 1e-3f);
    EXPECT_NEAR(e.top, 20.0f, 1e-3f);
    // The right end is the texture's rounded edge (u 1), not a cut through its middle.
    for (float x : columnAt(g, kSpace, 1.0f))
        EXPECT_NEAR(x, 100.0f, 1e-3f);
    // Almost empty: a small round blob, never wider than the fill.
    q.fillAmount = 0.01f;
    g.clear();
    b.uiQuad(g, q, kSpace);
    EXPECT_NEAR(extentOf(g, kSpace).right, 2.0f, 1e-3f);
}
