// The window front end end to end: the program opens its window (SDL's offscreen driver when
// there is no display), runs a scene and saves its last frame; the picture is checked region by
// region with a few levels of tolerance. Skips when no GL context can be made here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "PngFile.h"
#include "ProgramRunner.h"
#include "tests/platform/core/ContentFixture.h"

using namespace sc;
using namespace sc::test;

namespace {

constexpr int kTolerance = 6;  // levels per channel

// The average of the 3 x 3 pixels around (x, y), y from the top.
Rgba8 sample(const Bitmap& img, int x, int y) {
    int r = 0, g = 0, b = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const Rgba8 c =
                img.at(std::clamp(x + dx, 0, img.width - 1), std::clamp(y + dy, 0, img.height - 1));
            r += c.r;
            g += c.g;
            b += c.b;
        }
    return {std::uint8_t(r / 9), std::uint8_t(g / 9), std::uint8_t(b / 9), 255};
}

testing::AssertionResult looksLike(const Bitmap& img, int x, int y, Rgba8 want, const char* what) {
    const Rgba8 got = sample(img, x, y);
    if (std::abs(got.r - want.r) <= kTolerance && std::abs(got.g - want.g) <= kTolerance &&
        std::abs(got.b - want.b) <= kTolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << what << " at (" << x << ", " << y << "): got (" << int(got.r) << ", " << int(got.g) << ", "
           << int(got.b) << "), want (" << int(want.r) << ", " << int(want.g) << ", " << int(want.b) << ")";
}

class WindowScreenshotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Let SDL pick: the display if there is one, else its offscreen driver.
        unsetenv("SDL_VIDEODRIVER");
        // In a sanitizer build the GL driver's own allocations, freed after its unloading, would
        // read as leaks of the program; the headless runs of app_tests check ours.
        setenv("LSAN_OPTIONS", "detect_leaks=0", 0);
        std::filesystem::create_directories(work);
    }
    // Runs the window program; skips the test when it cannot get a GL window here.
    Bitmap shoot(std::vector<std::string> args) {
        // A window run keeps progress on disk: in the scratch folder, never the player's.
        args.insert(args.end(), {"--frames", "10", "--size", "640x360", "--screenshot", "shot.png",
                                 "--data-dir", (work / "data").string()});
        const ProgramResult r = runProgram(work, args);
        if (r.exitCode == 2 && r.err.find("cannot open a window") != std::string::npos) {
            skipped = true;
            return {};
        }
        EXPECT_EQ(r.exitCode, 0) << r.err;
        Bitmap img = readStoredPng(work / "shot.png");
        EXPECT_EQ(img.width, 640);
        EXPECT_EQ(img.height, 360);
        return img;
    }

    ContentFixture content{R"({"scenes": ["Shot"]})"};
    std::filesystem::path work = std::filesystem::path(content.dir()) / "work";
    bool skipped = false;
};

TEST_F(WindowScreenshotTest, SceneAndInterfaceLandWhereTheyShould) {
    // 640 x 360 pixels show the 1920 x 1080 canvas at a third of a pixel per unit.
    content.scene("Shot", R"({"objects": [
        {"name": "Main Camera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": [0.2, 0.2, 0.2]}]},
        {"name": "Box", "components": [{"type": "MeshRenderer", "shape": {"kind": "Box", "size": [4, 4, 1]},
                                        "material": {"color": [1, 0, 0], "unlit": true}}]},
        {"name": "Hidden", "position": [-6, 0, 0], "active": false,
         "components": [{"type": "MeshRenderer", "material": {"color": [0, 0, 1], "unlit": true}}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Green", "position": [200, 150, 0],
             "components": [{"type": "Image", "size": [200, 100], "color": [0, 1, 0]}]},
            {"name": "Half", "position": [1400, 150, 0],
             "components": [{"type": "Image", "size": [400, 100], "fillMethod": "Horizontal", "fillAmount": 0.5}]},
            {"name": "Quarter", "position": [1700, 700, 0],
             "components": [{"type": "Image", "size": [200, 200], "fillMethod": "Radial360", "fillAmount": 0.25,
                             "fillOrigin": 2, "color": [1, 1, 0]}]},
            {"name": "Dimmed", "position": [960, 900, 0],
             "components": [{"type": "Image", "size": [300, 100]}, {"type": "Button", "interactable": false}]}
        ]}]})");
    const Bitmap img = shoot({"--content", content.dir(), "--scene", "Shot"});
    if (skipped) GTEST_SKIP() << "no GL window can be made here";
    ASSERT_FALSE(img.empty());
    const Rgba8 background{51, 51, 51, 255}, red{255, 0, 0, 255}, white{255, 255, 255, 255};
    EXPECT_TRUE(looksLike(img, 320, 180, red, "the box's middle"));
    EXPECT_TRUE(looksLike(img, 320 + 55, 180 - 55, red, "inside the box's corner"));
    EXPECT_TRUE(looksLike(img, 320 + 75, 180, background, "beside the box"));
    EXPECT_TRUE(looksLike(img, 320 - 130, 180, background, "where the inactive box would be"));
    EXPECT_TRUE(looksLike(img, 67, 310, {0, 255, 0, 255}, "the green image"));
    EXPECT_TRUE(looksLike(img, 420, 310, white, "the filled half"));
    EXPECT_TRUE(looksLike(img, 515, 310, background, "the empty half"));
    EXPECT_TRUE(looksLike(img, 582, 112, {255, 255, 0, 255}, "the radial quarter, top right"));
    EXPECT_TRUE(looksLike(img, 551, 112, background, "past the radial quarter, top left"));
    EXPECT_TRUE(looksLike(img, 582, 142, background, "past the radial quarter, bottom right"));
    EXPECT_TRUE(looksLike(img, 320, 60, {153, 153, 153, 255}, "the dimmed button, half alpha"));
}

TEST_F(WindowScreenshotTest, TheDemoSceneShowsItsSkyTruckBeamAndInterface) {
    const Bitmap img = shoot({"--content", SC_CONTENT_DIR, "--scene", "Demo"});
    if (skipped) GTEST_SKIP() << "no GL window can be made here";
    ASSERT_FALSE(img.empty());
    const Rgba8 sky = sample(img, 40, 60);
    EXPECT_GT(sky.b, sky.r + 60) << "a blue sky at the top";
    const Rgba8 truck = sample(img, 300, 185);
    EXPECT_GT(truck.r, 150);
    EXPECT_LT(truck.g, 90) << "the red truck in the middle of the road";
    const Rgba8 health = sample(img, 50, 33);
    EXPECT_GT(health.g, 150);
    EXPECT_LT(health.r, 120) << "the left half of the health bar is filled";
    const Rgba8 empty = sample(img, 140, 33);
    EXPECT_LT(empty.g, 80) << "its right half is not";
    int bright = 0;
    for (int x = 240; x < 400; ++x)
        bright += sample(img, x, 22).r > 230 ? 1 : 0;
    EXPECT_GT(bright, 20) << "the white title text";
}

}  // namespace
