// One moment of each theme scene through the real window: the picture must be neither blank nor
// broken. Pixel statistics rather than exact colours, so level makers may change the look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <random>
#include <string>

#include "PngFile.h"
#include "ProgramRunner.h"

using namespace sc;
using namespace sc::test;

namespace {

struct Stats {
    double meanLuma = 0;
    double lumaSpread = 0;  // standard deviation, levels
    double meanRed = 0, meanGreen = 0, meanBlue = 0;
    double flatShare = 0;  // share of pixels equal to the most common colour
};

// Covers rows top up to but not including bottom, over the full width. The range must hold at
// least one pixel, because every mean is divided by n.
Stats measure(const Bitmap& img, int top, int bottom) {
    Stats s;
    std::map<std::uint32_t, int> counts;
    double sum = 0, sumSq = 0;
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < img.width; ++x) {
            const Rgba8 c = img.at(x, y);
            const double luma = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
            sum += luma;
            sumSq += luma * luma;
            s.meanRed += c.r;
            s.meanGreen += c.g;
            s.meanBlue += c.b;
            // The colour is packed as 0xRRGGBB, so (255, 128, 0) counts under 0xFF8000. Alpha is
            // left out.
            ++counts[(std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b];
            ++n;
        }
    s.meanLuma = sum / n;
    // Variance is the mean of the squares minus the square of the mean: half the pixels at 0 and
    // half at 200 give 20000 - 10000, a spread of 100. On a flat picture rounding can push the
    // difference just below zero, and the max keeps the root from becoming NaN.
    s.lumaSpread = std::sqrt(std::max(0.0, sumSq / n - s.meanLuma * s.meanLuma));
    s.meanRed /= n;
    s.meanGreen /= n;
    s.meanBlue /= n;
    int most = 0;
    for (const auto& [colour, count] : counts)
        most = std::max(most, count);
    s.flatShare = double(most) / n;
    return s;
}

class ThemeScreenshotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        unsetenv("SDL_VIDEODRIVER");
        // The final 0 leaves a value already set in the environment alone.
        setenv("LSAN_OPTIONS", "detect_leaks=0", 0);
        std::random_device rd;
        // The random number keeps the folders of runs going on at the same time apart.
        work = std::filesystem::temp_directory_path() / ("sc-theme-shot-" + std::to_string(rd()));
        std::filesystem::create_directories(work);
    }
    void TearDown() override { std::filesystem::remove_all(work); }

    // Level `level` a few seconds in, driven by the autoplay so the truck, the track and the HUD
    // are all on screen.
    Bitmap shoot(int level) {
        const ProgramResult r =
            runProgram(work, {"--level", std::to_string(level), "--truck", "0", "--autoplay", "--ads",
                              "never", "--frames", "140", "--size", "640x360", "--screenshot", "shot.png",
                              "--data-dir", (work / "data").string()});
        // Both the exit code and the message must match, so another failure still reaches the
        // check below. GTEST_SKIP returns void and cannot be used in here, hence the flag that the
        // test reads.
        if (r.exitCode == 2 && r.err.find("cannot open a window") != std::string::npos) {
            skipped = true;
            return {};
        }
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return readStoredPng(work / "shot.png");
    }

    std::filesystem::path work;
    bool skipped = false;
};

TEST_F(ThemeScreenshotTest, EachThemeShowsALitVariedSceneWithSkyAboveGround) {
    Stats whole[2];
    for (int theme = 0; theme < 2; ++theme) {
        const Bitmap img = shoot(theme + 1);
        // Must come before the size checks, since a skipped shot returns an empty bitmap.
        if (skipped) GTEST_SKIP() << "no GL window can be opened here";
        ASSERT_EQ(img.width, 640);
        ASSERT_EQ(img.height, 360);
        whole[theme] = measure(img, 0, img.height);
        const Stats sky = measure(img, 40, 110);
        const Stats ground = measure(img, 250, 360);
        SCOPED_TRACE("theme " + std::to_string(theme + 1));
        EXPECT_GT(whole[theme].meanLuma, 40) << "too dark: a blank or unlit frame";
        EXPECT_LT(whole[theme].meanLuma, 235) << "too bright: a washed-out frame";
        EXPECT_GT(whole[theme].lumaSpread, 20) << "hardly any contrast: nothing drawn over the clear colour";
        EXPECT_LT(whole[theme].flatShare, 0.5) << "half the frame is one colour";
        // Brightness and blue are added up, so two modest differences are enough together: 10
        // levels of luma and 15 of blue make 25 and pass.
        EXPECT_GT(std::abs(sky.meanLuma - ground.meanLuma) + std::abs(sky.meanBlue - ground.meanBlue), 20)
            << "the sky and the ground look the same";
    }
    // The two themes must not look alike.
    const double apart = std::abs(whole[0].meanRed - whole[1].meanRed) +
                         std::abs(whole[0].meanGreen - whole[1].meanGreen) +
                         std::abs(whole[0].meanBlue - whole[1].meanBlue);
    // Sums the gaps between the whole-frame channel means, so 10 + 10 + 6 just passes.
    EXPECT_GT(apart, 25) << "Theme1 and Theme2 have almost the same colours";
}

}  // namespace
