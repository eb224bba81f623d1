/*
 * Checks how strings become white-on-clear bitmaps and how a cache turns those into textures that
 * it keeps while they are in use. The rasterizer draws a string at a size and weight, and the
 * cache asks it for bitmaps and registers them with a renderer. Here that renderer only counts, so
 * handles and totals show when a texture was made, reused or freed. Except for the missing-font
 * test, the tests need the DejaVu fonts installed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/TextCache.h"
#include "platform/render/TextRasterizer.h"

using namespace sc;

namespace {

// Counts the textures a cache registers and frees.
class TextureCounter final : public Renderer {
  public:
    int added = 0;
    std::vector<TextureHandle> released;

    MeshHandle addMesh(const MeshData&) override { return {}; }
    TextureHandle addTexture(const Bitmap&) override {
        // Numbers start at 1 and are not reused after a release, so two equal handles prove that
        // both came from the same registration.
        return TextureHandle{static_cast<std::uint32_t>(++added)};
    }
    void releaseMesh(MeshHandle) override {}
    void releaseTexture(TextureHandle t) override { released.push_back(t); }
    void render(const RenderList&, int, int) override {}
    FrameStats lastFrameStats() const override { return {}; }
};

struct Coverage {
    int opaque = 0, clear = 0;
};

Coverage coverage(const Bitmap& img) {
    Coverage c;
    // Alpha is the fourth byte of each pixel, so the scan starts at 3 and steps by 4. Values from
    // 1 to 200, the soft glyph edges, count as neither opaque nor clear.
    for (std::size_t i = 3; i < img.pixels.size(); i += 4) {
        if (img.pixels[i] > 200) ++c.opaque;
        if (img.pixels[i] == 0) ++c.clear;
    }
    return c;
}

class LogErrors {
  public:
    std::vector<std::string> lines;
    LogErrors() {
        // The hook holds `this`, so the destructor has to clear it before `lines` goes away.
        log::setCapture([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) lines.emplace_back(line);
        });
    }
    ~LogErrors() { log::setCapture(nullptr); }
};

}  // namespace

TEST(TextTest, SystemFontsAreFound) {
    const FontFiles files = FontFiles::find();
    EXPECT_NE(files.regular.find("DejaVuSans"), std::string::npos) << files.regular;
    EXPECT_NE(files.bold.find("Bold"), std::string::npos) << files.bold;
}

TEST(TextTest, RendersWhiteGlyphsSizedByTheFont) {
    TextRasterizer text;
    ASSERT_TRUE(text.available());
    const Bitmap one = text.render("Hg", 32, false);
    ASSERT_FALSE(one.empty());
    EXPECT_GE(one.height, 32);
    EXPECT_LT(one.height, 48);
    const Coverage c = coverage(one);
    EXPECT_GT(c.opaque, 20);
    EXPECT_GT(c.clear, 20);
    // Every pixel is white; coverage lives in alpha, so the colour comes from the tint.
    for (std::size_t i = 0; i < one.pixels.size(); i += 4) {
        if (one.pixels[i + 3] > 0) {
            EXPECT_EQ(one.pixels[i], 255);
        }
    }
    const Bitmap two = text.render("Hg\nHg", 32, false);
    // Two pixels of slack: if one line is 38 high, two must reach at least 74. The width stays
    // equal because both lines are the same.
    EXPECT_GE(two.height, one.height * 2 - 2);
    EXPECT_EQ(two.width, one.width);
    EXPECT_GT(text.render("Wide words", 32, true).width, text.render("Wide words", 32, false).width);
    EXPECT_TRUE(text.render("", 32, false).empty());
}

TEST(TextTest, MissingFontLogsOnceAndDrawsNothing) {
    // Declared before the rasterizer, so that an error logged as early as its constructor is
    // caught too.
    LogErrors errors;
    TextRasterizer text(FontFiles{"/nonexistent/NoSuchFont.ttf", ""});
    EXPECT_FALSE(text.available());
    EXPECT_TRUE(text.render("Hello", 24, false).empty());
    EXPECT_TRUE(text.render("Hello", 24, true).empty());
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("/nonexistent/NoSuchFont.ttf"), std::string::npos);
    EXPECT_NE(errors.lines[0].find("fonts-dejavu-core"), std::string::npos);

    TextureCounter textures;
    TextCache cache(textures, text);
    // An empty bitmap yields a null handle and registers nothing, and asking through the cache
    // adds no second log line.
    EXPECT_FALSE(cache.text("Hello", 24, false, TextAlignH::Left).texture);
    EXPECT_EQ(textures.added, 0);
    EXPECT_EQ(errors.lines.size(), 1u);
}

TEST(TextTest, CacheKeepsOneTexturePerTextAndFreesUnusedOnes) {
    TextRasterizer text;
    TextureCounter textures;
    {
        // The inner scope destroys the cache while `textures` is still alive, because the cache
        // releases its remaining handles into it.
        TextCache cache(textures, text, 2);
        const TextTexture a = cache.text("01:30", 24, false, TextAlignH::Left);
        EXPECT_TRUE(a.texture);
        EXPECT_GT(a.width, 0);
        EXPECT_EQ(cache.text("01:30", 24, false, TextAlignH::Left).texture, a.texture);
        EXPECT_NE(cache.text("01:30", 25, false, TextAlignH::Left).texture, a.texture);
        EXPECT_NE(cache.text("01:30", 24, true, TextAlignH::Left).texture, a.texture);
        // Four calls but three textures: size and weight belong to the key, and the repeated call
        // was a hit.
        EXPECT_EQ(textures.added, 3);
        // "01:30" stays in use; the other two go after more than two frames without a call.
        for (int frame = 0; frame < 3; ++frame) {
            cache.endFrame();
            cache.text("01:30", 24, false, TextAlignH::Left);
        }
        EXPECT_EQ(textures.released.size(), 2u);
        EXPECT_EQ(cache.size(), 1u);
        EXPECT_EQ(cache.text("01:30", 24, false, TextAlignH::Left).texture, a.texture);
    }
    EXPECT_EQ(textures.released.size(), 3u);  // the cache frees the rest when it goes
}
