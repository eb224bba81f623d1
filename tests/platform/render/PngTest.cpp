/*
 * Checks the PNG writer and reader from both sides. A small decoder written here takes the
 * writer's output apart byte by byte, so encodePng is not judged by the project's own readPng.
 * Further tests write real files, read them back along with an icon from the source tree, and feed
 * readPng files that must be refused. Failures have to say why: through the log when writing,
 * through the error string when reading.
 */
#include "platform/render/Png.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/TextureFactory.h"

using namespace sc;

namespace {

std::uint32_t be32(const std::uint8_t* p) {
    // PNG stores its integers with the highest byte first: 00 00 01 02 reads as 258.
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

struct Decoded {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
    // Chunk types in file order, so that a test can compare the whole layout.
    std::vector<std::string> chunks;
};

// Reads back what encodePng writes (stored deflate blocks only), checking every checksum.
Decoded decode(const std::vector<std::uint8_t>& png) {
    Decoded out;
    const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_EQ(std::memcmp(png.data(), signature, 8), 0);
    std::vector<std::uint8_t> z;
    std::size_t at = 8;
    // Each chunk carries 12 bytes besides its data: 4 of length, 4 of type, 4 of checksum. The
    // loop needs at least that many left to read on.
    while (at + 12 <= png.size()) {
        const std::uint32_t len = be32(&png[at]);
        const std::string type(reinterpret_cast<const char*>(&png[at + 4]), 4);
        out.chunks.push_back(type);
        // The checksum covers type and data but not the length field, hence 4 + len bytes starting
        // at the type.
        EXPECT_EQ(crc32(&png[at + 4], 4 + len), be32(&png[at + 8 + len])) << type;
        const std::uint8_t* data = &png[at + 8];
        if (type == "IHDR") {
            out.width = static_cast<int>(be32(data));
            out.height = static_cast<int>(be32(data + 4));
            EXPECT_EQ(data[8], 8);  // bits per channel
            EXPECT_EQ(data[9], 6);  // RGBA
        }
        // The data of all IDAT chunks, joined in order, forms a single zlib stream.
        if (type == "IDAT") z.insert(z.end(), data, data + len);
        at += 12 + len;
    }
    EXPECT_EQ(at, png.size());
    EXPECT_EQ((z[0] * 256 + z[1]) % 31, 0);  // zlib header check bits
    std::vector<std::uint8_t> raw;
    // Steps over the two header bytes to the first deflate block.
    std::size_t p = 2;
    for (bool last = false; !last;) {
        // Bit 0 marks the final block, and the two bits above it give the type, 0 for stored. A
        // stored block is these bits padded to a byte, two length fields, then the plain bytes.
        last = z[p] & 1;
        EXPECT_EQ((z[p] >> 1) & 3, 0);  // stored block
        // Deflate lengths have the low byte first, unlike the PNG fields read by be32. The second
        // field is the complement of the first; the cast below is needed because ~ widens its
        // operand to int.
        const std::uint16_t n = static_cast<std::uint16_t>(z[p + 1] | (z[p + 2] << 8));
        const std::uint16_t nn = static_cast<std::uint16_t>(z[p + 3] | (z[p + 4] << 8));
        EXPECT_EQ(static_cast<std::uint16_t>(~n), nn);
        raw.insert(raw.end(), z.begin() + static_cast<std::ptrdiff_t>(p + 5),
                   z.begin() + static_cast<std::ptrdiff_t>(p + 5 + n));
        p += 5 + n;
    }
    // Follows the last block, covers the uncompressed bytes and has the highest byte first again.
    EXPECT_EQ(adler32(raw.data(), raw.size()), be32(&z[p]));
    // Each scanline is one filter byte and four bytes per pixel, so an image 3 wide takes 13 bytes
    // a row.
    const std::size_t row = static_cast<std::size_t>(out.width) * 4 + 1;
    EXPECT_EQ(raw.size(), row * static_cast<std::size_t>(out.height));
    for (int y = 0; y < out.height; ++y) {
        EXPECT_EQ(raw[static_cast<std::size_t>(y) * row], 0);  // filter: none
        out.pixels.insert(out.pixels.end(), raw.begin() + static_cast<std::ptrdiff_t>(y * row + 1),
                          raw.begin() + static_cast<std::ptrdiff_t>((y + 1) * row));
    }
    return out;
}

}  // namespace

TEST(PngTest, ChecksumsMatchTheirReferenceValues) {
    // The customary check input for CRC algorithms, with a published result.
    const std::string check = "123456789";
    EXPECT_EQ(crc32(reinterpret_cast<const std::uint8_t*>(check.data()), check.size()), 0xCBF43926u);
    const std::string wiki = "Wikipedia";
    EXPECT_EQ(adler32(reinterpret_cast<const std::uint8_t*>(wiki.data()), wiki.size()), 0x11E60398u);
}

TEST(PngTest, SmallAndMultiBlockImagesDecodeToTheSamePixels) {
    Bitmap small(3, 2);
    // The list in the loop below needs pointers of one type; &small would be a pointer to
    // non-const and would not match the other two.
    const Bitmap& smallRef = small;
    // Every channel gets its own pattern, so that swapped channels, rows or columns show up in the
    // comparison.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            small.set(x, y, {std::uint8_t(x * 80), std::uint8_t(y * 200), 7, std::uint8_t(255 - x)});
    // 200 x 120 x 4 bytes needs several 64 KiB stored blocks.
    const Bitmap large = TextureFactory::valueNoise(200, 120, 10, 3, Color(0, 0, 0), Color(1, 0.5f, 0.2f));
    // (64 x 4 + 1) x 255 bytes of scanlines fill exactly one stored block.
    const Bitmap exact = TextureFactory::valueNoise(64, 255, 10, 3, Color(0, 0, 0), Color(0.2f, 0.9f, 0.4f));
    // A stored block holds at most 65535 bytes. The large image has 801 * 120 = 96120 bytes of
    // scanlines and must be split, while the exact one has 257 * 255 = 65535 and sits right on the
    // limit.
    for (const Bitmap* img : {&smallRef, &large, &exact}) {
        const Decoded d = decode(encodePng(*img));
        EXPECT_EQ(d.width, img->width);
        EXPECT_EQ(d.height, img->height);
        EXPECT_EQ(d.pixels, img->pixels);
        EXPECT_EQ(d.chunks, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    }
}

TEST(PngTest, WritesTheFileOrReportsWhyNot) {
    const Bitmap img = TextureFactory::star(16, Color(1, 1, 0));
    const std::string path = std::string(SC_BINARY_DIR) + "/png_test_star.png";
    ASSERT_TRUE(writePng(img, path));
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    EXPECT_EQ(bytes, encodePng(img));
    std::filesystem::remove(path);

    std::vector<std::string> errors;
    log::setCapture([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    EXPECT_FALSE(writePng(img, "/nonexistent-folder/x.png"));
    EXPECT_FALSE(writePng(Bitmap(), std::string(SC_BINARY_DIR) + "/empty.png"));
    // The capture refers to the local vector, so it is removed before the ASSERT below, which
    // could leave the test early.
    log::setCapture(nullptr);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("/nonexistent-folder/x.png"), std::string::npos);
    EXPECT_NE(errors[1].find("empty"), std::string::npos);
}

TEST(PngTest, ReadsBackWhatItWritesAndTheCompressedIconsOfTheGame) {
    const Bitmap star = TextureFactory::star(16, Color(1, 1, 0));
    const std::string path = std::string(SC_BINARY_DIR) + "/png_test_read.png";
    ASSERT_TRUE(writePng(star, path));
    Bitmap read;
    std::string error;
    ASSERT_TRUE(readPng(path, read, error)) << error;
    EXPECT_EQ(read.width, 16);
    EXPECT_EQ(read.height, 16);
    EXPECT_EQ(read.pixels, star.pixels);
    std::filesystem::remove(path);

    // Written by an image tool with real compression and filters.
    const std::string icon = std::string(SC_SOURCE_DIR) + "/data/icons/hicolor/48x48/apps/steelconvoy.png";
    // Reuses the bitmap that still holds the 16 x 16 star, so the reader has to replace both size
    // and pixels.
    ASSERT_TRUE(readPng(icon, read, error)) << error;
    EXPECT_EQ(read.width, 48);
    EXPECT_EQ(read.height, 48);
    EXPECT_LT(read.at(0, 0).a, 16) << "a rounded corner is see-through";
    EXPECT_EQ(read.at(24, 24).a, 255);
}

TEST(PngTest, AFileThatIsNoWholePngIsRefusedWithTheReason) {
    const std::string dir = std::string(SC_BINARY_DIR) + "/";
    const std::vector<std::uint8_t> whole = encodePng(TextureFactory::star(16, Color(1, 1, 0)));
    const std::string truncated = dir + "png_test_truncated.png";
    // The temporary stream closes at the end of the statement, so the half file is on disk before
    // it is read.
    std::ofstream(truncated, std::ios::binary)
        .write(reinterpret_cast<const char*>(whole.data()), static_cast<std::streamsize>(whole.size() / 2));
    const std::string text = dir + "png_test_text.png";
    std::ofstream(text) << "not a picture";
    for (const std::string& path : {truncated, text, dir + "no-such-file.png"}) {
        // Starts out as 2 x 2 so that a reader which touches its output before failing is noticed.
        Bitmap read(2, 2);
        std::string error;
        EXPECT_FALSE(readPng(path, read, error)) << path;
        EXPECT_FALSE(error.empty()) << path;
        EXPECT_EQ(read.width, 2) << "left as it was";
    }
    std::filesystem::remove(truncated);
    std::filesystem::remove(text);
}
