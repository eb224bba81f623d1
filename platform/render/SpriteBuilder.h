#pragma once
// Turns sky, lines, particles and UI items into SpriteGeometry. Lines and particles face the
// camera they are built for; UI items land in clip space for a drawable of a given size.
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/RenderList.h"
#include "platform/render/SpriteGeometry.h"
#include "platform/render/TextSource.h"

namespace sc {

struct CameraBasis {
    Vec3 position{0.0f};
    Vec3 right{1, 0, 0};
    Vec3 up{0, 1, 0};
    Vec3 forward{0, 0, 1};
    bool orthographic = false;

    static CameraBasis of(const CameraView& camera);
};

// The canvas stretched over a drawable of widthPx x heightPx.
struct UiSpace {
    Vec2 canvasSize{1920.0f, 1080.0f};
    int widthPx = 1;
    int heightPx = 1;

    Vec2 pixelsPerUnit() const;
};

class SpriteBuilder {
  public:
    // A full-viewport gradient, drawn first and without depth.
    void sky(SpriteGeometry& out, const Color& top, const Color& bottom);
    void line(SpriteGeometry& out, std::span<const Vec3> points, const LineDraw& style,
              const CameraBasis& camera);
    void particles(SpriteGeometry& out, std::span<const Particle> items, const ParticleBatch& style,
                   const CameraBasis& camera);
    void uiQuad(SpriteGeometry& out, const UiQuad& quad, const UiSpace& space);
    void uiText(SpriteGeometry& out, const UiText& text, const UiSpace& space, TextSource& source);

  private:
    std::vector<std::pair<float, std::uint32_t>> order_;  // particle depth sort, kept between frames
};

}  // namespace sc
