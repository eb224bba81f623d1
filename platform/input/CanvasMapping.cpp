#include "platform/input/CanvasMapping.h"

#include <algorithm>
#include <cmath>

namespace sc {

CanvasMapping::CanvasMapping(int windowWidth, int windowHeight)
    : width_(std::max(windowWidth, 1)), height_(std::max(windowHeight, 1)) {
    const double ratio = (width_ / double(ReferenceWidth)) * (height_ / double(ReferenceHeight));
    scale_ = static_cast<float>(std::sqrt(ratio));
}

Vec2 CanvasMapping::canvasSize() const {
    return Vec2(float(width_), float(height_)) / scale_;
}

Vec2 CanvasMapping::toCanvas(Vec2 pixels) const {
    return Vec2(pixels.x, float(height_) - pixels.y) / scale_;
}

Vec2 CanvasMapping::toPixels(Vec2 canvas) const {
    return Vec2(canvas.x * scale_, float(height_) - canvas.y * scale_);
}

}  // namespace sc
