/*
 * Renders frames with the GL back end, reads the window's pixels back and checks colours at chosen
 * places. The fixture supplies the window and the renderer; each test fills a RenderList, renders
 * it and then reads the result. Scene builds its content through the Renderer interface, so the
 * same picture can also be given to the null renderer to compare costs. World positions become
 * pixels through Scene::project and canvas positions through CanvasToImage, both with y counted
 * from the top as in the bitmap. Colours are mostly compared with a tolerance, or only as brighter
 * and darker.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "GLFixture.h"
#include "platform/render/FramePlanner.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/Png.h"
#include "platform/render/TextureFactory.h"
#include "platform/render/null/NullRenderer.h"

using namespace sc;

// Mesa's drivers keep some allocations to the end and are unloaded by then, so under the leak
// checker their reports cannot be told from ours; this binary checks every other error.
extern "C" const char* __lsan_default_options() {
    // The sanitizer runtime finds this function by its exact name, hence the C linkage, and reads
    // the returned text as its options.
    return "detect_leaks=0";
}

namespace {

// The weights 3, 6 and 1 add up to 10, so the result stays within 0 to 255: white gives 255 and
// pure red 76.
int luminance(Rgba8 c) {
    return (c.r * 3 + c.g * 6 + c.b) / 10;
}

// Average of the 3 x 3 pixels around (x, y), y from the top.
Rgba8 sample(const Bitmap& img, int x, int y) {
    int r = 0, g = 0, b = 0, n = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            // Clamping repeats border pixels instead of leaving the image, so n always ends up as
            // 9. At the corner (0, 0), for example, the corner pixel is counted four times.
            const int px = std::clamp(x + dx, 0, img.width - 1), py = std::clamp(y + dy, 0, img.height - 1);
            const Rgba8 c = img.at(px, py);
            r += c.r;
            g += c.g;
            b += c.b;
            ++n;
        }
    // Integer division rounds each channel down, and alpha is set to 255 without being averaged.
    return {std::uint8_t(r / n), std::uint8_t(g / n), std::uint8_t(b / n), 255};
}

// Each colour channel has to be within the tolerance by itself; alpha is not compared. The bytes
// are promoted to int before subtracting, so a negative difference does not wrap.
bool near(Rgba8 a, Rgba8 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::string str(Rgba8 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// Canvas units (origin bottom-left) to image pixels (origin top-left).
struct CanvasToImage {
    Vec2 canvas;
    int width, height;
    // The vertical axis flips: canvas y = 0 maps to the full image height, and the top of the
    // canvas maps to 0.
    Vec2 operator()(float x, float y) const {
        return {x / canvas.x * static_cast<float>(width), (1.0f - y / canvas.y) * static_cast<float>(height)};
    }
};

// The screenshot scene: a low-poly yard under a sky gradient, with a beam, sparks and a HUD.
struct Scene {
    RenderList list;
    // Stays the identity until build() sets it, so project() only gives useful pixels after that
    // call.
    Mat4 viewProjection{1.0f};
    // These places and sizes are fields so that the test can aim at exactly what build() drew.
    Vec3 boxCentre{-2.4f, -0.2f, 0.0f};
    Quat boxTurn = quatFromEuler({0, 30, 0});
    float boxSize = 1.6f;
    Vec3 beamFrom{-1.2f, 1.3f, 0.0f}, beamTo{3.6f, 1.9f, 0.5f};
    Vec3 sparks{3.2f, 2.7f, 0.2f};
    UiRect panel{40, 930, 760, 120}, halfBar{1300, 960, 560, 70}, button{760, 50, 400, 130},
        starIcon{60, 50, 170, 170};

    // Adds to the list without clearing it, so it is meant to run once per Scene. The handles it
    // stores come from the given renderer and mean nothing to another one. Width and height must
    // match those later passed to render(), or project() misses its targets.
    void build(Renderer& r, int width, int height) {
        const MeshHandle cube = r.addMesh(MeshFactory::box({1, 1, 1}));
        const MeshHandle wedge = r.addMesh(MeshFactory::wedge({1, 1, 1}));
        const MeshHandle ball = r.addMesh(MeshFactory::sphere(1, 6, 10));
        const MeshHandle wheel = r.addMesh(MeshFactory::cylinder(1, 1, 12, Axis::Z));
        // The outline has a hump between x = -8 and -4.5, which makes it concave; the extruded
        // ground therefore needs more than a simple fan from one corner.
        const Vec2 outline[] = {{-12, -1},   {-8, -1}, {-7, -0.5f}, {-5.5f, -0.5f},
                                {-4.5f, -1}, {12, -1}, {12, -3},    {-12, -3}};
        const MeshHandle ground = r.addMesh(MeshFactory::extrudedPolygon(outline, 8));
        const TextureHandle beamTex = r.addTexture(TextureFactory::beam(128, 32, Color(0.2f, 0.8f, 1.0f)));
        const TextureHandle dot = r.addTexture(TextureFactory::particleDot(32));
        const TextureHandle rounded = r.addTexture(TextureFactory::roundedRect(200, 64, 18, Color::white()));
        const TextureHandle star = r.addTexture(TextureFactory::star(128, Color(1.0f, 0.85f, 0.15f)));
        const TextureHandle noise = r.addTexture(
            TextureFactory::valueNoise(64, 64, 16, 5, Color(0.82f, 0.82f, 0.8f), Color::white()));

        CameraView camera;
        camera.position = {0, 2, -9};
        camera.rotation = quatFromEuler({10, 0, 0});
        camera.fieldOfView = 50;
        camera.skyTop = Color(0.25f, 0.45f, 0.85f);
        camera.skyBottom = Color(0.85f, 0.9f, 0.96f);
        list.cameras.push_back(camera);
        viewProjection =
            FramePlanner::viewProjection(camera, static_cast<float>(width) / static_cast<float>(height));

        list.lighting.sun.direction = {0.6f, -1.0f, 0.5f};
        list.lighting.sun.color = Color(1.0f, 0.96f, 0.88f);
        list.lighting.ambient = Color(0.32f, 0.35f, 0.42f);
        list.lighting.pointLights.push_back({{1.6f, 0.3f, -1.2f}, Color(1.0f, 0.55f, 0.2f), 1.5f, 4.0f});

        // The returned reference points into list.meshes, and the next call may reallocate that
        // vector. Finish changing a draw, as is done for the ground and the lamp, before adding
        // another.
        auto mesh = [&](MeshHandle h, const Vec3& at, const Quat& turn, const Vec3& size,
                        const Color& c) -> MeshDraw& {
            MeshDraw d;
            d.mesh = h;
            d.world = composeTRS(at, turn, size);
            d.material.color = c;
            return list.meshes.emplace_back(d);
        };
        const Quat none(1, 0, 0, 0);
        MeshDraw& g = mesh(ground, {0, 0, 3}, none, {1, 1, 1}, Color(0.42f, 0.62f, 0.36f));
        g.material.texture = noise;
        g.material.textureScale = {0.25f, 0.25f};
        mesh(cube, boxCentre, boxTurn, Vec3(boxSize), Color(0.9f, 0.45f, 0.2f));
        mesh(wedge, {0.6f, -0.5f, 1.0f}, none, {2.2f, 1.0f, 1.6f}, Color(0.45f, 0.55f, 0.75f));
        mesh(ball, {3.0f, 0.1f, 1.8f}, none, Vec3(0.7f), Color(0.85f, 0.2f, 0.25f));
        mesh(wheel, {-0.6f, -0.65f, -1.4f}, quatFromEuler({0, 0, 15}), {0.35f, 0.35f, 0.25f},
             Color(0.15f, 0.15f, 0.17f));
        MeshDraw& lamp = mesh(ball, {1.6f, 0.3f, -1.2f}, none, Vec3(0.12f), Color(1.0f, 0.6f, 0.25f));
        lamp.material.emissive = true;
        // An alpha of 0.45 puts this box among the blended meshes, so the frame covers both mesh
        // ranges.
        mesh(cube, {4.6f, 0.0f, 0.0f}, quatFromEuler({0, -20, 0}), {0.9f, 1.6f, 0.9f},
             Color(0.5f, 0.8f, 1.0f, 0.45f));

        LineDraw beam;
        beam.width = 0.35f;
        beam.color = Color::white();
        beam.texture = beamTex;
        beam.textureOffset = {0.3f, 0.0f};
        beam.blend = BlendMode::Additive;
        // The middle point is raised by 0.1, giving the line a slight bend and two segments.
        const Vec3 beamPts[] = {beamFrom, (beamFrom + beamTo) * 0.5f + Vec3(0, 0.1f, 0), beamTo};
        list.addLine(beamPts, beam);

        Particle ps[8];
        // Spark 0 is the large one at the centre. The other seven sit about an eighth of a turn
        // apart, at distances of 0.45, 0.55 or 0.65, so their quads overlap and the additive glow
        // builds up in the middle.
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * 0.785f;
            const float d = i == 0 ? 0.0f : 0.45f + 0.1f * static_cast<float>(i % 3);
            ps[i].position = sparks + Vec3(std::cos(a) * d, std::sin(a) * d, 0);
            ps[i].size = i == 0 ? 0.7f : 0.35f;
            ps[i].color = Color(1.0f, 0.75f - 0.05f * static_cast<float>(i), 0.2f);
        }
        ParticleBatch sparkStyle;
        sparkStyle.texture = dot;
        list.addParticles(ps, sparkStyle);

        UiQuad& back = list.addQuad(panel, Color(0.08f, 0.1f, 0.14f, 0.85f));
        back.texture = rounded;
        UiText& title = list.addText(panel, "STEEL CONVOY 1234", 64, Color::white());
        title.bold = true;
        title.alignH = TextAlignH::Center;
        title.alignV = TextAlignV::Middle;
        UiQuad& bar = list.addQuad(halfBar, Color(0.2f, 0.85f, 0.3f));
        bar.fillMethod = FillMethod::Horizontal;
        bar.fillAmount = 0.5f;
        UiQuad& dimmed = list.addQuad(button, Color(0.5f, 0.5f, 0.5f));
        dimmed.texture = rounded;
        UiText& play = list.addText(button, "PLAY", 60, Color(0.1f, 0.1f, 0.1f));
        play.bold = true;
        play.alignH = TextAlignH::Center;
        play.alignV = TextAlignV::Middle;
        UiQuad& icon = list.addQuad(starIcon, Color::white());
        icon.texture = star;
        icon.fillMethod = FillMethod::Radial360;
        icon.fillAmount = 0.75f;
    }

    // World point to image pixel (origin top-left).
    Vec2 project(const Vec3& p, int width, int height) const {
        // Dividing by w gives coordinates from -1 to 1, which are then scaled to pixels with y
        // flipped: (0, 0) becomes (320, 180) in a 640 x 360 image. This holds for points in front
        // of the camera.
        const Vec4 c = viewProjection * Vec4(p, 1.0f);
        return {(c.x / c.w + 1.0f) * 0.5f * static_cast<float>(width),
                (1.0f - (c.y / c.w + 1.0f) * 0.5f) * static_cast<float>(height)};
    }
};

}  // namespace

class GLScreenshotTest : public test::GLFixture {};

TEST_F(GLScreenshotTest, DrawsTheLowPolySceneAndItsInterface) {
    Scene scene;
    scene.build(*renderer, kWidth, kHeight);
    // A window's drawable area can differ from the size asked for on a high-density display. The
    // fixed pixel positions below need exactly 640 x 360, so the test stops here otherwise.
    const auto size = window->drawableSize();
    ASSERT_EQ(size.width, kWidth);
    ASSERT_EQ(size.height, kHeight);
    renderer->render(scene.list, size.width, size.height);
    // Pixels are read before the swap, because the contents of the back buffer are undefined after
    // it.
    const Bitmap shot = window->readPixels();
    window->swap();
    // The picture is written ahead of the colour checks, so there is something to look at when one
    // of them fails.
    const std::string path = std::string(SC_BINARY_DIR) + "/render_screenshot.png";
    ASSERT_TRUE(writePng(shot, path));
    ASSERT_EQ(shot.width, kWidth);
    ASSERT_EQ(shot.height, kHeight);
    auto px = [&](const Vec2& p) { return sample(shot, static_cast<int>(p.x), static_cast<int>(p.y)); };

    // The sky's top colour on the top row.
    const Rgba8 skyTop = Rgba8::from(scene.list.cameras[0].skyTop);
    EXPECT_TRUE(near(px({320, 1}), skyTop, 4)) << str(px({320, 1})) << " vs " << str(skyTop);

    // The box face turned towards the sun is lit, the one turned away only gets ambient light.
    const float half = scene.boxSize * 0.5f;
    // Half the box size, 0.8, reaches the centre of a face. After the 30 degree turn the first
    // face points along about (-0.5, 0, -0.87) and the second along (0.87, 0, -0.5). Against the
    // direction back to the sun, (-0.6, 1, -0.5), the products are about 0.73 and -0.27, so the
    // second face gets no sunlight.
    const Rgba8 lit = px(scene.project(scene.boxCentre + scene.boxTurn * Vec3(0, 0, -half), kWidth, kHeight));
    const Rgba8 dark = px(scene.project(scene.boxCentre + scene.boxTurn * Vec3(half, 0, 0), kWidth, kHeight));
    EXPECT_GT(luminance(lit) - luminance(dark), 40) << str(lit) << " vs " << str(dark);
    EXPECT_GT(lit.r, lit.b + 60) << str(lit);  // still the box's orange
    EXPECT_GT(dark.r, dark.b) << str(dark);

    // The additive beam brightens the sky behind it somewhere along its length.
    int brightest = 0;
    for (int i = 1; i < 20; ++i) {
        const Vec3 p = scene.beamFrom + (scene.beamTo - scene.beamFrom) * (static_cast<float>(i) / 20.0f);
        // The beam rises up to 0.1 above the straight line between its ends. Sampling 0.05 above
        // that line stays within 0.05 of the beam's middle all the way along.
        const Vec2 at = scene.project(p + Vec3(0, 0.05f, 0), kWidth, kHeight);
        // Image y grows downwards, so this reference pixel lies 25 pixels above the beam.
        const Rgba8 behind = px(at - Vec2(0, 25));
        // Just the best of the 19 samples is kept, so places where the beam is faint or the
        // background is already bright do not fail the test.
        brightest = std::max(brightest, px(at).r - behind.r);
    }
    EXPECT_GT(brightest, 60);

    // The sparks add up to a glow over the sky.
    const Vec2 sparkAt = scene.project(scene.sparks, kWidth, kHeight);
    // The reference is taken 60 pixels to the right at the same height, so the sky's vertical
    // gradient does not affect the comparison.
    const Rgba8 spark = px(sparkAt), skyBeside = px(sparkAt + Vec2(60, 0));
    EXPECT_GT(luminance(spark), luminance(skyBeside) + 60) << str(spark) << " vs " << str(skyBeside);
    EXPECT_GT(spark.r, skyBeside.r + 100) << str(spark) << " vs " << str(skyBeside);

    const CanvasToImage ui{scene.list.canvasSize, kWidth, kHeight};
    // The title panel holds both dark panel and light glyph pixels.
    int light = 0, darkPx = 0;
    // The panel's top edge is its y plus its height on the canvas, and becomes the smaller y in
    // the image. So p0 is the top-left corner and p1 the bottom-right one.
    const Vec2 p0 = ui(scene.panel.x, scene.panel.y + scene.panel.height),
               p1 = ui(scene.panel.x + scene.panel.width, scene.panel.y);
    // The margins keep the panel's border and most of its rounded corners, where sky shows
    // through, out of the count.
    for (int y = static_cast<int>(p0.y) + 4; y < static_cast<int>(p1.y) - 4; ++y)
        for (int x = static_cast<int>(p0.x) + 8; x < static_cast<int>(p1.x) - 8; ++x) {
            const int l = luminance(shot.at(x, y));
            // Values from 60 to 200, such as smoothed glyph edges, count as neither light nor
            // dark.
            if (l > 200) ++light;
            if (l < 60) ++darkPx;
        }
    EXPECT_GT(light, 100);
    EXPECT_GT(darkPx, 1000);

    // The half-filled bar: green on its left half, the untouched sky on its right half.
    const UiRect& bar = scene.halfBar;
    // A quarter and three quarters of the width are the middles of the filled and the empty half,
    // well away from the edge between them.
    const Rgba8 filled = px(ui(bar.x + bar.width * 0.25f, bar.y + bar.height * 0.5f));
    const Rgba8 empty = px(ui(bar.x + bar.width * 0.75f, bar.y + bar.height * 0.5f));
    // Sampled 12 canvas units above the bar, where only sky can be; the tolerance of 8 allows for
    // the gradient between the two heights.
    const Rgba8 above = px(ui(bar.x + bar.width * 0.75f, bar.y + bar.height + 12));
    EXPECT_TRUE(near(filled, Rgba8::from(Color(0.2f, 0.85f, 0.3f)), 4)) << str(filled);
    EXPECT_TRUE(near(empty, above, 8)) << str(empty) << " vs " << str(above);

    // The dimmed button: its white picture at half colour, beside the label.
    const Rgba8 dimmed = px(ui(scene.button.x + 40, scene.button.y + scene.button.height * 0.5f));
    EXPECT_TRUE(near(dimmed, Rgba8{128, 128, 128, 255}, 4)) << str(dimmed);

    // The star icon filled three quarters clockwise from the top: its top-left quarter is empty.
    const UiRect& s = scene.starIcon;
    // Canvas y points up, so this spot is in the lower right quarter, which the fill covers, and
    // the next one is in the upper left, which it leaves out. The star's colour (1, 0.85, 0.15) is
    // (255, 217, 38) in bytes.
    const Rgba8 starFilled = px(ui(s.x + s.width * 0.6f, s.y + s.height * 0.4f));
    const Rgba8 starEmpty = px(ui(s.x + s.width * 0.4f, s.y + s.height * 0.6f));
    EXPECT_TRUE(near(starFilled, Rgba8{255, 217, 38, 255}, 4)) << str(starFilled);
    EXPECT_FALSE(near(starEmpty, Rgba8{255, 217, 38, 255}, 40)) << str(starEmpty);

    // The GL back end and the null one agree on the frame's cost.
    NullRenderer null;
    Scene twin;
    // A second Scene is built because the first one's handles were issued by the GL renderer.
    twin.build(null, kWidth, kHeight);
    null.render(twin.list, kWidth, kHeight);
    const FrameStats g = renderer->lastFrameStats(), n = null.lastFrameStats();
    EXPECT_EQ(g.drawCalls, n.drawCalls);
    EXPECT_EQ(g.triangles, n.triangles);
    // The six UI draws are the panel, its title, the bar, the button, its label and the star,
    // which makes 16 in total.
    EXPECT_EQ(g.drawCalls, 7u + 1u + 1u + 1u + 6u);  // meshes, sky, beam, sparks, UI
}

TEST_F(GLScreenshotTest, EachCameraClearsOnlyItsViewport) {
    RenderList list;
    CameraView full;
    full.clearMode = ClearMode::Color;
    full.clearColor = Color(0, 0, 1);
    list.cameras.push_back(full);
    CameraView corner = full;
    corner.clearColor = Color(1, 0, 0);
    // Viewports start at the bottom-left, so this is the top-right corner of the image, and the
    // pixel 5 from the top and 5 from the right falls into it.
    corner.viewport = {0.75f, 0.75f, 0.25f, 0.25f};
    list.cameras.push_back(corner);
    // This copy keeps the red clear colour, so any colour clear in the bottom-left corner would
    // show up as red instead of blue.
    CameraView keep = corner;
    keep.clearMode = ClearMode::DepthOnly;
    keep.viewport = {0, 0, 0.25f, 0.25f};
    list.cameras.push_back(keep);
    renderer->render(list, kWidth, kHeight);
    const Bitmap shot = window->readPixels();
    EXPECT_EQ(shot.at(kWidth - 5, 5), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(shot.at(kWidth / 2, kHeight / 2), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(shot.at(5, kHeight - 5), (Rgba8{0, 0, 255, 255}));  // depth-only keeps the colour
}

TEST_F(GLScreenshotTest, ReleasedAndUnknownHandlesDrawNothingAndDoNotCrash) {
    const MeshHandle box = renderer->addMesh(MeshFactory::box({1, 1, 1}));
    const TextureHandle tex = renderer->addTexture(TextureFactory::solid(4, 4, Color(1, 0, 0)));
    RenderList list;
    CameraView camera;
    camera.position = {0, 0, -3};
    camera.clearMode = ClearMode::Color;
    camera.clearColor = Color(0, 0, 0);
    list.cameras.push_back(camera);
    MeshDraw d;
    d.mesh = box;
    d.material.texture = tex;
    // Unlit leaves the texture's own colour, so the pixels can be compared exactly.
    d.material.unlit = true;
    list.meshes.push_back(d);
    renderer->render(list, kWidth, kHeight);
    EXPECT_EQ(window->readPixels().at(kWidth / 2, kHeight / 2), (Rgba8{255, 0, 0, 255}));

    // The draw in the list keeps naming the released texture; the box must then appear without
    // one, in its plain white.
    renderer->releaseTexture(tex);
    renderer->render(list, kWidth, kHeight);
    EXPECT_EQ(window->readPixels().at(kWidth / 2, kHeight / 2), (Rgba8{255, 255, 255, 255}));  // untextured

    renderer->releaseMesh(box);
    // Handle 999 was never issued. It and the released box are both skipped, leaving the black
    // clear colour and no draw calls.
    list.meshes.push_back(MeshDraw{MeshHandle{999}});
    renderer->render(list, kWidth, kHeight);
    EXPECT_EQ(window->readPixels().at(kWidth / 2, kHeight / 2), (Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(renderer->lastFrameStats().drawCalls, 0u);
}

namespace {

// A lit, turned box filling the middle of the view, with a given material, and maybe a lamp
// beside it.
RenderList litBox(MeshHandle box, const Material& material, bool lamp) {
    RenderList list;
    CameraView camera;
    camera.position = {0, 0, -4};
    camera.clearMode = ClearMode::Color;
    camera.clearColor = Color(0, 0, 0);
    list.cameras.push_back(camera);
    list.lighting.sun.direction = {0.6f, -1.0f, 0.5f};
    if (lamp)
        list.lighting.pointLights.push_back({{-1.0f, 0.6f, -1.6f}, Color(1.0f, 0.5f, 0.2f), 1.5f, 3.0f});
    MeshDraw d;
    d.mesh = box;
    // Turning about two axes shows several faces at once, each at its own angle to the sun, so
    // more than one brightness is compared.
    d.world = composeTRS({0, 0, 0}, quatFromEuler({20, 35, 0}), Vec3(1.6f));
    d.material = material;
    list.meshes.push_back(d);
    return list;
}

}  // namespace

// Untextured meshes are lit per vertex with point lights added after, textured ones per fragment:
// with flat faces the two agree.
TEST_F(GLScreenshotTest, UntexturedMeshesLookAsIfLitPerFragment) {
    const MeshHandle box = renderer->addMesh(MeshFactory::box({1, 1, 1}));
    const TextureHandle white = renderer->addTexture(TextureFactory::solid(4, 4, Color::white()));
    for (const auto& [emissive, lamp] :
         {std::pair{false, false}, std::pair{true, false}, std::pair{false, true}}) {
        SCOPED_TRACE(std::string(emissive ? "emissive" : "plain") + (lamp ? ", lamp" : ""));
        Material plain;
        plain.color = Color(0.7f, 0.4f, 0.2f);
        plain.emissive = emissive;
        Material textured = plain;
        // A white texture multiplies the colour by one, so the two renders differ only in how the
        // lighting is worked out.
        textured.texture = white;
        renderer->render(litBox(box, plain, lamp), kWidth, kHeight);
        const Bitmap a = window->readPixels();
        renderer->render(litBox(box, textured, lamp), kWidth, kHeight);
        const Bitmap b = window->readPixels();
        int lit = 0;
        // Every fourth pixel in both directions gives 160 x 90 = 14400 comparisons. The assertion
        // stops at the first mismatch instead of reporting thousands.
        for (int y = 0; y < kHeight; y += 4)
            for (int x = 0; x < kWidth; x += 4) {
                ASSERT_TRUE(near(a.at(x, y), b.at(x, y), 2))
                    << x << "," << y << ": " << str(a.at(x, y)) << " vs " << str(b.at(x, y));
                if (luminance(a.at(x, y)) > 20) ++lit;
            }
        // Without this count, two equally black images would pass.
        EXPECT_GT(lit, 1000) << "the box must be on screen";
    }
}

// A point light changes across a face, so a face it reaches is still lit per fragment: a wall
// with a lamp in front of its middle is brighter there than at its edge.
TEST_F(GLScreenshotTest, APointLightBrightensTheMiddleOfALargeFace) {
    const MeshHandle box = renderer->addMesh(MeshFactory::box({1, 1, 1}));
    RenderList list;
    CameraView camera;
    camera.position = {0, 0, -6};
    camera.clearMode = ClearMode::Color;
    camera.clearColor = Color(0, 0, 0);
    list.cameras.push_back(camera);
    // With the sun off and a weak, even ambient light, any difference across the wall comes from
    // the lamp.
    list.lighting.sun.intensity = 0.0f;
    list.lighting.ambient = Color(0.1f, 0.1f, 0.1f);
    list.lighting.pointLights.push_back({{0, 0, -1.0f}, Color::white(), 2.0f, 3.0f});
    MeshDraw wall;
    wall.mesh = box;
    // The wall is one unit thick around z = 0.5, so its front face is at z = 0, one unit from the
    // lamp. The four corners of that face are equally far from the lamp, about 4.8 units, so light
    // worked out only there would shade the face evenly and the middle would not stand out.
    wall.world = composeTRS({0, 0, 0.5f}, Quat(1, 0, 0, 0), {8, 5, 1});
    list.meshes.push_back(wall);
    renderer->render(list, kWidth, kHeight);
    const Bitmap shot = window->readPixels();
    const int middle = luminance(sample(shot, kWidth / 2, kHeight / 2));
    const int edge = luminance(sample(shot, kWidth / 2 + 150, kHeight / 2));
    EXPECT_GT(middle, edge + 60) << middle << " vs " << edge;
}
