/*
 * Checks the procedural texture generators by making small bitmaps and sampling single pixels
 * whose value follows from the arguments. Each bitmap stores four 8-bit channels per pixel, and
 * `at(x, y)` counts rows from the top. The sample points are tied to the sizes passed in, so
 * changing a size means working out its coordinates again.
 */
#include "platform/render/TextureFactory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace sc;

namespace {

// Compares channel by channel, alpha included. The subtraction is done in int, so it can go below
// zero without wrapping, and a tolerance of 0 demands an exact match.
void expectNear(Rgba8 a, Rgba8 b, int tolerance, const std::string& what) {
    EXPECT_LE(std::abs(a.r - b.r), tolerance) << what;
    EXPECT_LE(std::abs(a.g - b.g), tolerance) << what;
    EXPECT_LE(std::abs(a.b - b.b), tolerance) << what;
    EXPECT_LE(std::abs(a.a - b.a), tolerance) << what;
}

// Blue is half transparent so that the gradients have to blend alpha as well as colour.
const Color kRed(1, 0, 0), kBlue(0, 0, 1, 0.5f);

}  // namespace

TEST(TextureFactoryTest, EveryGeneratorMakesTheAskedSize) {
    const struct {
        std::string name;
        Bitmap img;
        int w, h;
    } cases[] = {
        {"solid", TextureFactory::solid(3, 5, kRed), 3, 5},
        {"vertical", TextureFactory::verticalGradient(4, 16, kRed, kBlue), 4, 16},
        {"horizontal", TextureFactory::horizontalGradient(16, 4, kRed, kBlue), 16, 4},
        {"stripes", TextureFactory::stripes(32, 8, kRed, kBlue, 8), 32, 8},
        {"noise", TextureFactory::valueNoise(64, 32, 16, 7, kRed, kBlue), 64, 32},
        {"beam", TextureFactory::beam(128, 32, kBlue), 128, 32},
        {"dot", TextureFactory::particleDot(32), 32, 32},
        {"star", TextureFactory::star(64, kRed), 64, 64},
        {"rounded", TextureFactory::roundedRect(100, 40, 12, kRed), 100, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.img.width, c.w);
        EXPECT_EQ(c.img.height, c.h);
        // Four bytes per pixel with no row padding: 3 x 5 gives 60 bytes.
        EXPECT_EQ(c.img.pixels.size(), static_cast<std::size_t>(c.w * c.h * 4));
    }
}

TEST(TextureFactoryTest, GradientsEndOnTheirColours) {
    const Bitmap v = TextureFactory::verticalGradient(4, 11, kRed, kBlue);
    expectNear(v.at(2, 0), Rgba8::from(kRed), 0, "top");
    expectNear(v.at(2, 10), Rgba8::from(kBlue), 0, "bottom");
    // Row 5 of 11 is exactly halfway: red and blue come to 127.5 and alpha to about 191. The
    // tolerance of 1 accepts rounding either way.
    expectNear(v.at(0, 5), Rgba8{128, 0, 128, 191}, 1, "middle");
    const Bitmap h = TextureFactory::horizontalGradient(11, 4, kRed, kBlue);
    expectNear(h.at(0, 1), Rgba8::from(kRed), 0, "left");
    expectNear(h.at(10, 1), Rgba8::from(kBlue), 0, "right");
}

TEST(TextureFactoryTest, StripesAlternateEveryHalfPeriod) {
    const Bitmap s = TextureFactory::stripes(16, 2, kRed, kBlue, 8);
    for (int x = 0; x < 16; ++x)
        EXPECT_EQ(s.at(x, 1), Rgba8::from((x % 8) < 4 ? kRed : kBlue)) << x;
    // The last argument turns the stripes into rows. With a period of 4, rows 0 and 1 are red, 2
    // and 3 blue.
    const Bitmap hs = TextureFactory::stripes(2, 16, kRed, kBlue, 4, true);
    EXPECT_EQ(hs.at(0, 1), Rgba8::from(kRed));
    EXPECT_EQ(hs.at(0, 2), Rgba8::from(kBlue));
}

TEST(TextureFactoryTest, ValueNoiseIsSeededBoundedAndTiles) {
    const Color low(0.2f, 0.2f, 0.2f), high(0.8f, 0.8f, 0.8f);
    const Bitmap a = TextureFactory::valueNoise(64, 64, 16, 1, low, high);
    EXPECT_EQ(a.pixels, TextureFactory::valueNoise(64, 64, 16, 1, low, high).pixels);
    EXPECT_NE(a.pixels, TextureFactory::valueNoise(64, 64, 16, 2, low, high).pixels);
    int lo = 255, hi = 0, steepest = 0, seam = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            lo = std::min<int>(lo, a.at(x, y).r);
            hi = std::max<int>(hi, a.at(x, y).r);
            // Column 63 has no right neighbour inside the image, so its step to column 0 is
            // measured apart, as `seam`.
            if (x + 1 < 64) steepest = std::max(steepest, std::abs(a.at(x, y).r - a.at(x + 1, y).r));
        }
        seam = std::max(seam, std::abs(a.at(63, y).r - a.at(0, y).r));
    }
    // The noise must stay between its two colours: 0.2 * 255 = 51 and 0.8 * 255 = 204.
    EXPECT_GE(lo, 51);
    EXPECT_LE(hi, 204);
    EXPECT_GT(hi - lo, 40);         // not flat
    EXPECT_LE(seam, steepest + 1);  // across the wrap it changes no faster than inside
}

TEST(TextureFactoryTest, BeamIsBrightInTheMiddleFadedAtTheEdgesAndDashedAlong) {
    // An odd height gives the beam a true middle row, 16, with rows 0 and 32 equally far from it.
    const Bitmap b = TextureFactory::beam(128, 33, Color(0, 0.5f, 1), 4);
    const Rgba8 core = b.at(0, 16);
    EXPECT_EQ(core.r, 255);  // white-hot core
    EXPECT_LE(b.at(0, 0).a, 2);
    EXPECT_LE(b.at(0, 32).a, 2);
    EXPECT_GT(b.at(0, 16).a, b.at(0, 8).a);
    // One bright pulse per dash along the middle row.
    int peaks = 0;
    for (int x = 0; x < 128; ++x) {
        // Neighbours wrap round, x + 127 being x - 1 modulo 128, so a pulse lying across the
        // texture's ends is counted once and not missed.
        const int prev = b.at((x + 127) % 128, 16).a, here = b.at(x, 16).a, next = b.at((x + 1) % 128, 16).a;
        // Strict on the left but not on the right, so two equal pixels at the top of a pulse count
        // as one peak.
        if (here > prev && here >= next) ++peaks;
    }
    EXPECT_EQ(peaks, 4);
    int lo = 255, hi = 0;
    for (int x = 0; x < 128; ++x) {
        lo = std::min<int>(lo, b.at(x, 16).a);
        hi = std::max<int>(hi, b.at(x, 16).a);
    }
    EXPECT_GT(hi - lo, 80);
}

TEST(TextureFactoryTest, ParticleDotIsOpaqueInTheMiddleAndClearAtTheRim) {
    const Bitmap d = TextureFactory::particleDot(32);
    // With an even size the centre falls between pixels 15 and 16, so the middle pixel may be
    // slightly below 255.
    EXPECT_GE(d.at(16, 16).a, 240);
    EXPECT_EQ(d.at(0, 0).a, 0);
    EXPECT_EQ(d.at(16, 0).a, d.at(16, 31).a);
    // Columns 3 and 28 mirror each other, since they add up to 31.
    EXPECT_EQ(d.at(3, 16), d.at(28, 16));
    EXPECT_EQ(d.at(16, 16).r, 255);
}

TEST(TextureFactoryTest, StarHasTipsAndGapsBetweenThem) {
    // Five tips stand 72 degrees apart, so the gap is centred 36 degrees from the top. Pixel (48,
    // 12) lies about 39 degrees round and 26 px out, well inside that gap.
    const Bitmap s = TextureFactory::star(64, kRed, 5);
    EXPECT_EQ(s.at(32, 32).a, 255);
    EXPECT_EQ(s.at(32, 3).a, 255);  // the top tip
    EXPECT_EQ(s.at(3, 3).a, 0);
    // Between the top tip and the next one, at the tips' radius: empty.
    EXPECT_EQ(s.at(48, 12).a, 0);
    EXPECT_EQ(s.at(32, 32).r, 255);
}

TEST(TextureFactoryTest, RoundedRectHasClearCornersAndSolidEdges) {
    const Bitmap r = TextureFactory::roundedRect(100, 40, 12, kRed);
    // The corner pixel is about 16 px from the centre of its 12 px arc, hence outside the shape.
    EXPECT_EQ(r.at(0, 0).a, 0);
    EXPECT_EQ(r.at(99, 39).a, 0);
    EXPECT_EQ(r.at(50, 0).a, 255);
    EXPECT_EQ(r.at(0, 20).a, 255);
    EXPECT_EQ(r.at(50, 20), Rgba8::from(kRed));
}

TEST(TextureFactoryTest, RoundedPanelHasARimAndAShadowThatFallsDownwards) {
    // 112 px: 20 px of shadow around a 72 px shape with 32 px corners and a 4 px rim.
    const Bitmap p = TextureFactory::roundedPanel(112, 32, 20, 4);
    EXPECT_EQ(p.at(56, 56).a, 255);
    EXPECT_GT(p.at(56, 56).r, 200);                   // the lit middle
    // The shape starts at row 20, so row 22 is inside the 4 px rim and row 40 is past it.
    EXPECT_LT(p.at(56, 22).r, p.at(56, 40).r);        // the rim inside the top edge is darker
    EXPECT_LT(p.at(21, 21).a, 255);                   // the corner is cut round
    EXPECT_EQ(p.at(0, 0).a, 0);                       // the texture's corner is clear
    // Rows 100 and 11 mirror each other about the middle. A centred shadow would give them equal
    // alpha, so the difference shows the downward shift.
    EXPECT_GT(p.at(56, 100).a, p.at(56, 11).a + 20);  // more shadow under the shape than over it
    EXPECT_EQ(p.at(56, 100).r, 0);                    // the shadow is black
    // Without a shadow margin the 72 px shape fills the whole texture.
    const Bitmap flat = TextureFactory::roundedPanel(72, 32, 0, 0);
    EXPECT_EQ(flat.at(36, 2), flat.at(36, 36));  // no rim, no shade
    EXPECT_EQ(flat.at(0, 0).a, 0);
}

TEST(TextureFactoryTest, PadlockHasAShackleABodyAndAKeyhole) {
    const Bitmap p = TextureFactory::padlock(100);
    EXPECT_EQ(p.at(50, 40).a, 0);    // inside the shackle's ring
    EXPECT_EQ(p.at(50, 17).a, 255);  // the shackle's top
    EXPECT_EQ(p.at(25, 60).a, 255);  // the body
    // The keyhole is cut out through alpha, not painted dark, so the background shows through
    // under any tint.
    EXPECT_EQ(p.at(50, 64).a, 0);    // the keyhole
    EXPECT_EQ(p.at(3, 3).a, 0);
    EXPECT_EQ(p.at(25, 60).r, 255);  // white, to be tinted
}
