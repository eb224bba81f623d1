/*
 * Builds a PNG in memory and saves it to disk. encodePng writes the signature, then the header,
 * image data and end chunks; the small header and end chunks go through a helper, while the image
 * data is streamed in place with its checksums. writePng rejects empty images, encodes the rest
 * and reports a failed write.
 */
#include "platform/render/Png.h"

#include <algorithm>
#include <array>
#include <fstream>

#include "platform/core/Log.h"

namespace sc {

namespace {

// Each entry is the CRC of one byte value, worked out bit by bit at compile time, which lets crc32
// take a whole byte per step.
constexpr std::array<std::uint32_t, 256> makeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
constexpr std::array<std::uint32_t, 256> kCrcTable = makeCrcTable();

// Most significant byte first, the order PNG uses for its integers.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

void chunk(std::vector<std::uint8_t>& out, const char type[4], const std::vector<std::uint8_t>& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    // Taken after the length is written, because a chunk's CRC covers its type and data but not
    // its length.
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc32(out.data() + typeAt, 4 + data.size()));
}

}  // namespace

std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
    // Inverting on entry and exit lets a caller pass an earlier result as crc and carry on with
    // the next piece of data.
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i)
        crc = kCrcTable[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}

std::uint32_t adler32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t a = 1, b = 0;
    for (std::size_t i = 0; i < size; ++i) {
        a = (a + data[i]) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

std::vector<std::uint8_t> encodePng(const Bitmap& image) {
    // Scanlines, each led by filter type 0, in a zlib stream of stored blocks of at most 65535
    // bytes. The file is written straight into one buffer of its final size: a screenshot of a
    // big window is megabytes, and copies of it would raise the program's peak memory.
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    const std::size_t rawSize = (rowBytes + 1) * static_cast<std::size_t>(image.height);
    // Rounds up. A 200 x 200 image has 801 bytes a row with the filter byte, 160200 in all: 3
    // blocks, and a zSize of 2 + 15 + 160200 + 4 = 160221.
    const std::size_t blocks = std::max<std::size_t>(1, (rawSize + 65534) / 65535);
    const std::size_t zSize = 2 + blocks * 5 + rawSize + 4;

    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.reserve(out.size() + (12 + 13) + (12 + zSize) + 12);
    std::vector<std::uint8_t> header;
    put32(header, static_cast<std::uint32_t>(image.width));
    put32(header, static_cast<std::uint32_t>(image.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
    chunk(out, "IHDR", header);

    // The length goes out before the data, so zSize must match exactly what the loop below and the
    // Adler-32 add.
    put32(out, static_cast<std::uint32_t>(zSize));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), {'I', 'D', 'A', 'T', 0x78, 0x01});
    std::uint32_t a = 1, b = 0;  // Adler-32 of the scanlines, as they go out
    std::size_t at = 0;          // position in the scanlines
    do {
        const std::size_t n = std::min<std::size_t>(rawSize - at, 65535);
        // Stored block header: a flag that is 1 on the last block, then the length and its
        // complement, low byte first, unlike the PNG fields.
        out.push_back(at + n == rawSize ? 1 : 0);
        out.push_back(static_cast<std::uint8_t>(n & 0xFF));
        out.push_back(static_cast<std::uint8_t>(n >> 8));
        out.push_back(static_cast<std::uint8_t>(~n & 0xFF));
        out.push_back(static_cast<std::uint8_t>((~n >> 8) & 0xFF));
        for (const std::size_t end = at + n; at < end; ++at) {
            // Column 0 is the filter byte, which the pixels do not have. At width 2, position 10
            // is row 1, column 1, and reads pixel byte 8.
            const std::size_t column = at % (rowBytes + 1);
            const std::uint8_t byte =
                column == 0 ? 0 : image.pixels[at / (rowBytes + 1) * rowBytes + column - 1];
            out.push_back(byte);
            a = (a + byte) % 65521u;
            b = (b + a) % 65521u;
        }
    } while (at < rawSize);
    put32(out, (b << 16) | a);
    put32(out, crc32(out.data() + typeAt, out.size() - typeAt));
    chunk(out, "IEND", {});
    return out;
}

bool writePng(const Bitmap& image, const std::string& path) {
    if (image.empty()) {
        log::error("Cannot write PNG " + path + ": the image is empty");
        return false;
    }
    const std::vector<std::uint8_t> bytes = encodePng(image);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so the check below also catches errors that appear only
    // then.
    file.close();
    if (!file) {
        log::error("Cannot write PNG " + path);
        return false;
    }
    return true;
}

}  // namespace sc
