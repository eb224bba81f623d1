/*
 * Decodes a PNG file to RGBA with libpng's simplified API, in two steps: the header first, then
 * the pixels.
 */
#include <png.h>

#include "platform/render/Png.h"

namespace sc {

bool readPng(const std::string& path, Bitmap& out, std::string& error) {
    constexpr png_uint_32 kLargestSide = 16384;  // pixels; beyond that it is no picture of ours
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = image.message;
        return false;
    }
    // Checked before the bitmap is allocated, so a huge declared size costs no memory.
    if (image.width > kLargestSide || image.height > kLargestSide) {
        png_image_free(&image);
        error = "the picture is larger than 16384 pixels a side";
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    Bitmap bitmap(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, bitmap.pixels.data(), 0, nullptr)) {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    // Assigned last: a failed read leaves the caller's bitmap as it was.
    out = std::move(bitmap);
    return true;
}

}  // namespace sc
