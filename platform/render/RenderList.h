#pragma once
// What one frame shows. The scene's render components fill it each frame and a Renderer draws
// it. Pure data: keep one list between frames and clear() it, so its storage is reused.
//
// World space: x right, y up, z away from the viewer; a camera with no rotation looks along +z.
// Every item carries a layer 0..31; a camera draws it when its culling mask has that bit.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/RenderHandles.h"
#include "platform/render/UiSlice.h"

namespace sc {

enum class ClearMode { Color, SkyGradient, DepthOnly };
enum class Projection { Perspective, Orthographic };
enum class BlendMode { Alpha, Additive };

// A part of the drawable as fractions 0..1, origin bottom-left.
struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;
};

struct CameraView {
    Vec3 position{0.0f};
    Quat rotation{1, 0, 0, 0};  // no rotation: looking along +z, +y up
    Projection projection = Projection::Perspective;
    float fieldOfView = 60.0f;      // vertical, degrees
    float orthographicSize = 5.0f;  // half the view height, world units
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;
    ViewportRect viewport;
    ClearMode clearMode = ClearMode::SkyGradient;
    Color clearColor{0.19f, 0.30f, 0.47f};
    Color skyTop{0.32f, 0.55f, 0.85f};
    Color skyBottom{0.80f, 0.88f, 0.95f};
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    bool enabled = true;
};

struct DirectionalLight {
    Vec3 direction{0.35f, -0.8f, 0.45f};  // the way the light travels; need not be unit length
    Color color = Color::white();
    float intensity = 1.0f;
};

struct PointLight {
    Vec3 position{0.0f};
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;  // world units; no light at and beyond it
};

struct Lighting {
    static constexpr std::size_t kMaxPointLights = 8;
    DirectionalLight sun;
    Color ambient{0.38f, 0.40f, 0.46f};
    std::vector<PointLight> pointLights;  // the first kMaxPointLights are used
};

struct Material {
    Color color = Color::white();  // alpha below 1 draws the mesh blended, after the opaque ones
    TextureHandle texture;
    Vec2 textureOffset{0.0f};
    Vec2 textureScale{1.0f};
    bool emissive = false;     // glows in its own colour on top of the light it gets
    bool unlit = false;        // colour as given, no light at all
    bool doubleSided = false;  // back faces drawn too, lit from their side
};

struct MeshDraw {
    MeshHandle mesh;
    Mat4 world{1.0f};
    Material material;
    int layer = 0;
};

// How a line's texture u runs: once over the whole line, or once per world unit.
enum class LineTextureMode { Stretch, Tile };

// A polyline drawn as a camera-facing strip; its points live in RenderList::linePoints.
struct LineDraw {
    std::uint32_t firstPoint = 0;
    std::uint32_t pointCount = 0;
    float width = 0.1f;  // world units
    Color color = Color::white();
    TextureHandle texture;  // u along the line, v across it
    Vec2 textureOffset{0.0f};
    Vec2 textureScale{1.0f};
    LineTextureMode textureMode = LineTextureMode::Stretch;
    BlendMode blend = BlendMode::Alpha;
    int layer = 0;
};

struct Particle {
    Vec3 position{0.0f};
    float size = 1.0f;  // full width, world units
    Color color = Color::white();
    float rotation = 0.0f;  // degrees, counter-clockwise on screen
};

// Camera-facing billboards; the particles live in RenderList::particles.
struct ParticleBatch {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    TextureHandle texture;  // none: plain squares
    BlendMode blend = BlendMode::Additive;
    int layer = 0;
};

// Canvas units, origin bottom-left of the screen.
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;
};

// Horizontal fills from the left; Radial360 starts straight up and runs clockwise.
enum class FillMethod { None, Horizontal, Radial360 };
enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

struct UiQuad {
    UiRect rect;
    std::optional<UiRect> clip;  // drawn only inside it (a scroll strip's window)
    Color color = Color::white();
    TextureHandle texture;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;  // 0..1
    float rotation = 0.0f;    // degrees, counter-clockwise about the rect's centre
    UiSlice slice;            // a rounded texture's nine pieces; none: stretched whole
};

struct UiText {
    UiRect rect;
    std::optional<UiRect> clip;  // drawn only inside it (a scroll strip's window)
    std::string text;            // UTF-8; '\n' starts a new line
    float fontSize = 24.0f;      // the font's em size, canvas units
    bool bold = false;
    Color color = Color::black();
    TextAlignH alignH = TextAlignH::Left;
    TextAlignV alignV = TextAlignV::Top;
    float rotation = 0.0f;
};

using UiItem = std::variant<UiQuad, UiText>;

struct RenderList {
    std::vector<CameraView> cameras;  // drawn in this order: lowest depth first
    Lighting lighting;
    std::vector<MeshDraw> meshes;
    std::vector<Vec3> linePoints;
    std::vector<LineDraw> lines;
    std::vector<Particle> particles;
    std::vector<ParticleBatch> particleBatches;
    // The canvas is stretched over the whole drawable; the UI keeps its size at the screen's
    // aspect ratio so nothing looks squashed.
    Vec2 canvasSize{1920.0f, 1080.0f};
    std::vector<UiItem> ui;  // drawn after all cameras, in order, later items on top

    // Empties every list but keeps the lighting, the canvas size and the storage.
    void clear();
    // Copies `points` into linePoints and adds `style` pointing at them.
    void addLine(std::span<const Vec3> points, LineDraw style);
    void addParticles(std::span<const Particle> items, ParticleBatch style);
    UiQuad& addQuad(const UiRect& rect, const Color& color);
    UiText& addText(const UiRect& rect, std::string_view text, float fontSize, const Color& color);
};

}  // namespace sc
