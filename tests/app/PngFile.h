/*
 * Turns a PNG file back into a Bitmap so that tests can look at its pixels. The chunks are walked
 * first, giving the size and the joined IDAT data; the deflate blocks are then unwrapped into
 * rows, and the rows are copied without their filter bytes. Lengths are checked against the data
 * before a chunk or block is copied.
 */
#pragma once
// Reads back the PNG files the program writes (8-bit RGBA, stored deflate blocks, no filters).
// Empty when the file is missing or is not in that form.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/render/Bitmap.h"

namespace sc::test {

inline Bitmap readStoredPng(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> png((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
    // PNG stores numbers with the high byte first. The caller makes sure that four bytes are
    // there.
    auto be32 = [&](std::size_t at) {
        return (std::uint32_t(png[at]) << 24) | (std::uint32_t(png[at + 1]) << 16) |
               (std::uint32_t(png[at + 2]) << 8) | png[at + 3];
    };
    if (png.size() < 8 || std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8) != 0) return {};
    int width = 0, height = 0;
    std::vector<std::uint8_t> z;
    // A chunk is length, type, data and checksum, so it takes 12 bytes more than its data: a
    // 13-byte IHDR at 8 puts the next chunk at 33.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t len = be32(at);
        if (at + 12 + len > png.size()) return {};
        const std::string type(reinterpret_cast<const char*>(&png[at + 4]), 4);
        if (type == "IHDR") {
            width = static_cast<int>(be32(at + 8));
            height = static_cast<int>(be32(at + 12));
            if (png[at + 16] != 8 || png[at + 17] != 6) return {};
        }
        if (type == "IDAT")
            z.insert(z.end(), png.begin() + static_cast<std::ptrdiff_t>(at + 8),
                     png.begin() + static_cast<std::ptrdiff_t>(at + 8 + len));
        at += 12 + len;
    }
    std::vector<std::uint8_t> raw;
    // Starts after the two-byte zlib header. Each stored block has five bytes before its data: the
    // flags, the length with its low byte first, and the length's complement.
    for (std::size_t p = 2; p + 5 <= z.size();) {
        const bool last = z[p] & 1;
        if (((z[p] >> 1) & 3) != 0) return {};  // only stored blocks
        const std::size_t n = static_cast<std::size_t>(z[p + 1] | (z[p + 2] << 8));
        if (p + 5 + n > z.size()) return {};
        raw.insert(raw.end(), z.begin() + static_cast<std::ptrdiff_t>(p + 5),
                   z.begin() + static_cast<std::ptrdiff_t>(p + 5 + n));
        p += 5 + n;
        if (last) break;
    }
    // One filter byte, then four bytes a pixel: 3201 for a width of 800.
    const std::size_t row = static_cast<std::size_t>(width) * 4 + 1;
    if (width <= 0 || height <= 0 || raw.size() != row * static_cast<std::size_t>(height)) return {};
    Bitmap out(width, height);
    for (int y = 0; y < height; ++y) {
        if (raw[static_cast<std::size_t>(y) * row] != 0) return {};  // filter: none
        std::memcpy(&out.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4],
                    &raw[static_cast<std::size_t>(y) * row + 1], row - 1);
    }
    return out;
}

}  // namespace sc::test
