/*
 * Checks the conversion between window pixels, counted from the top left, and canvas units,
 * counted from the bottom left. The scale is pixels per canvas unit: by default the geometric mean
 * of width/1920 and height/1080, while a CanvasMatch can favour one side or expand. Canvas size is
 * window size divided by that scale.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/input/CanvasMapping.h"

using sc::CanvasMapping;
using sc::Vec2;

namespace {

struct MappingCase {
    int width, height;
    float scale;
    Vec2 pixel;
    Vec2 canvas;
};

TEST(CanvasMappingTest, PixelsMapToCanvasUnitsFromTheBottomLeft) {
    // For 3840x2160 the scale is 2, so pixel (960, 540) gives x = 960 / 2 = 480 and y = (2160 -
    // 540) / 2 = 810. The flip uses the window height in pixels and happens before the division.
    const std::vector<MappingCase> cases = {
        {1920, 1080, 1, {0, 0}, {0, 1080}},
        {1920, 1080, 1, {1920, 1080}, {1920, 0}},
        {1920, 1080, 1, {960, 540}, {960, 540}},
        {3840, 2160, 2, {960, 540}, {480, 810}},
        {1280, 720, 2.0f / 3, {640, 0}, {960, 1080}},
        // 4:3 matches width and height half each: sqrt(0.75 × 1) pixels per unit.
        {1440, 1080, std::sqrt(0.75f), {1440, 0}, {1440 / std::sqrt(0.75f), 1080 / std::sqrt(0.75f)}},
        // Very wide: sqrt(2 × 1).
        {3840, 1080, std::sqrt(2.0f), {0, 1080}, {0, 0}},
    };
    for (const MappingCase& c : cases) {
        const CanvasMapping m(c.width, c.height);
        EXPECT_NEAR(m.scale(), c.scale, 1e-5f) << c.width << "x" << c.height;
        const Vec2 canvas = m.toCanvas(c.pixel);
        EXPECT_NEAR(canvas.x, c.canvas.x, 1e-3f) << c.width << "x" << c.height;
        EXPECT_NEAR(canvas.y, c.canvas.y, 1e-3f) << c.width << "x" << c.height;
        // Going back must return the starting pixel, which checks toPixels as the inverse of
        // toCanvas.
        const Vec2 back = m.toPixels(canvas);
        EXPECT_NEAR(back.x, c.pixel.x, 1e-3f);
        EXPECT_NEAR(back.y, c.pixel.y, 1e-3f);
    }
}

TEST(CanvasMappingTest, SixteenByNineWindowsShowTheWholeReferenceCanvas) {
    // These widths divide by 16, so the integer height is exact, for example 640 * 9 / 16 = 360.
    for (int width : {640, 1280, 1920, 2560}) {
        const Vec2 size = CanvasMapping(width, width * 9 / 16).canvasSize();
        EXPECT_NEAR(size.x, 1920, 1e-2f) << width;
        EXPECT_NEAR(size.y, 1080, 1e-2f) << width;
    }
    // The ratios are 1000/1920 and 1000/1080, their geometric mean is about 0.694, and the canvas
    // becomes about 1440 x 1440: taller and narrower than the reference.
    const Vec2 square = CanvasMapping(1000, 1000).canvasSize();
    EXPECT_GT(square.y, 1080);
    EXPECT_LT(square.x, 1920);
}

TEST(CanvasMappingTest, AMatchRuleChoosesWhichSideKeepsTheReference) {
    struct MatchCase {
        int width, height;
        sc::CanvasMatch match;
        Vec2 size;  // canvas units
    };
    // At 1024x768 the ratios are 0.533 for width and 0.711 for height. Keeping the width gives 768
    // / 0.533 = 1440 units of height. Expanding uses the smaller ratio, so neither side drops
    // below the reference; at 3840x1080 that is the height ratio 1.
    const std::vector<MatchCase> cases = {
        {1024, 768, {0.0f, false}, {1920, 1440}},   // width kept
        {1024, 768, {1.0f, false}, {1440, 1080}},   // height kept
        {3840, 1080, {1.0f, false}, {3840, 1080}},  // height kept
        {1024, 768, {0.5f, true}, {1920, 1440}},    // expand: never below 1920 x 1080
        {3840, 1080, {0.5f, true}, {3840, 1080}},
        {2560, 1440, {0.5f, true}, {1920, 1080}},
        {1024, 768, {0.5f, false}, CanvasMapping(1024, 768).canvasSize()},  // the default rule
    };
    for (const MatchCase& c : cases) {
        const Vec2 size = CanvasMapping(c.width, c.height, c.match).canvasSize();
        EXPECT_NEAR(size.x, c.size.x, 0.05f)
            << c.width << "x" << c.height << " match " << c.match.widthOrHeight;
        EXPECT_NEAR(size.y, c.size.y, 0.05f)
            << c.width << "x" << c.height << " match " << c.match.widthOrHeight;
    }
}

TEST(CanvasMappingTest, EmptyWindowCountsAsOnePixel) {
    // Both sides are raised to 1 so that the scale stays above zero. A scale of 0 would leave the
    // division in toCanvas without a usable result.
    const CanvasMapping m(0, -5);
    EXPECT_EQ(m.windowWidth(), 1);
    EXPECT_EQ(m.windowHeight(), 1);
    EXPECT_GT(m.scale(), 0);
}

}  // namespace
