#pragma once
// PNG files. Output for screenshots and test pictures: 8-bit RGBA, uncompressed (stored) deflate
// blocks, so writing needs no compression library. Input (the window icon) through libpng.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/Bitmap.h"

namespace sc {

std::vector<std::uint8_t> encodePng(const Bitmap& image);
// False (and an error in the log) when the file cannot be written or the image is empty.
bool writePng(const Bitmap& image, const std::string& path);
// Any PNG file as 8-bit RGBA; false with `error` saying why when it cannot be read.
bool readPng(const std::string& path, Bitmap& out, std::string& error);

// Checksums of the PNG format, public so tests can check a file by hand.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);
std::uint32_t adler32(const std::uint8_t* data, std::size_t size);

}  // namespace sc
