#pragma once
// Triangles made on the CPU each frame (sky, lines, particles, UI), grouped into batches that are
// one draw call each.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/RenderHandles.h"

namespace sc {

struct SpriteVertex {
    Vec3 position{0.0f};
    Vec2 uv{0.0f};
    Vec4 color{1.0f};
};

enum class SpriteBlend { Opaque, Alpha, Additive };

struct SpriteBatch {
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;  // three per triangle
    TextureHandle texture;
    SpriteBlend blend = SpriteBlend::Alpha;
    bool world = true;      // world positions (camera's view-projection) or already clip space
    bool depthTest = true;  // never writes depth
    bool repeat = false;    // texture wraps (scrolling beams) or clamps (sprites, text)
    bool scissor = false;   // UI only: drawn inside `scissorRect` alone
    // Pixels from the drawable's bottom-left corner: x, y, width, height.
    std::array<std::int32_t, 4> scissorRect{0, 0, 0, 0};
};

struct SpriteGeometry {
    std::vector<SpriteVertex> vertices;
    std::vector<SpriteBatch> batches;

    void clear() {
        vertices.clear();
        batches.clear();
    }
    // Starts a batch at the current end of the vertices.
    SpriteBatch& begin(const SpriteBatch& style) {
        SpriteBatch& b = batches.emplace_back(style);
        b.firstVertex = static_cast<std::uint32_t>(vertices.size());
        b.vertexCount = 0;
        return b;
    }
    // Closes the last batch; drops it when it got no triangles.
    void end() {
        SpriteBatch& b = batches.back();
        b.vertexCount = static_cast<std::uint32_t>(vertices.size()) - b.firstVertex;
        if (b.vertexCount == 0) batches.pop_back();
    }
    void triangle(const SpriteVertex& a, const SpriteVertex& b, const SpriteVertex& c) {
        vertices.push_back(a);
        vertices.push_back(b);
        vertices.push_back(c);
    }
    // a-b-c-d around the quad.
    void quad(const SpriteVertex& a, const SpriteVertex& b, const SpriteVertex& c, const SpriteVertex& d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }
};

}  // namespace sc
