/*
 * Builds the vertices for sky, lines, particles and UI on the CPU and appends them to the caller's
 * SpriteGeometry. Every builder works the same way: it drops input that would show nothing,
 * describes a batch, calls begin, adds triangles and calls end, which discards a batch left empty.
 * World items stay in world space and use a CameraBasis to face the viewer. Sky and UI are written
 * straight in clip space, with UI going from canvas units to pixels, then through rotation, then
 * to clip space.
 */
#include "platform/render/SpriteBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sc {

namespace {

Vec4 vec(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

SpriteBlend blendOf(BlendMode m) {
    return m == BlendMode::Additive ? SpriteBlend::Additive : SpriteBlend::Alpha;
}

// Pixel position (origin bottom-left) to clip space.
Vec3 clip(const Vec2& px, const UiSpace& s) {
    // Maps 0 to -1 and the full size to +1: on an 800 pixel wide drawable, x = 200 gives 0.25 * 2
    // - 1 = -0.5.
    return {px.x / static_cast<float>(s.widthPx) * 2.0f - 1.0f,
            px.y / static_cast<float>(s.heightPx) * 2.0f - 1.0f, 0.0f};
}

// Rotates pixel point p about c by `degrees` counter-clockwise.
Vec2 turn(const Vec2& p, const Vec2& c, float degrees) {
    // Returning early leaves unrotated points exactly as they came, with no rounding from the sine
    // and cosine.
    if (degrees == 0.0f) return p;
    const float a = glm::radians(degrees);
    const float s = std::sin(a), co = std::cos(a);
    const Vec2 d = p - c;
    return c + Vec2(d.x * co - d.y * s, d.x * s + d.y * co);
}

// A point of the rect given as fractions (u, v) of it, in pixels.
struct PixelRect {
    Vec2 origin, size;
    Vec2 at(float u, float v) const { return origin + Vec2(u, v) * size; }
    Vec2 center() const { return origin + size * 0.5f; }
};

}  // namespace

CameraBasis CameraBasis::of(const CameraView& camera) {
    CameraBasis b;
    b.position = camera.position;
    // The rotated unit axes give the camera's directions in world space; the camera looks along
    // its own +z.
    b.right = camera.rotation * Vec3(1, 0, 0);
    b.up = camera.rotation * Vec3(0, 1, 0);
    b.forward = camera.rotation * Vec3(0, 0, 1);
    b.orthographic = camera.projection == Projection::Orthographic;
    return b;
}

Vec2 UiSpace::pixelsPerUnit() const {
    // The lower bound keeps a zero-sized canvas from dividing by zero. A 960 pixel wide drawable
    // on a 1920 unit canvas gives 0.5 pixels per unit.
    return {static_cast<float>(widthPx) / std::max(canvasSize.x, 1e-6f),
            static_cast<float>(heightPx) / std::max(canvasSize.y, 1e-6f)};
}

void SpriteBuilder::sky(SpriteGeometry& out, const Color& top, const Color& bottom) {
    SpriteBatch style;
    style.blend = SpriteBlend::Opaque;
    style.world = false;
    style.depthTest = false;
    out.begin(style);
    const Vec4 t = vec(top), b = vec(bottom);
    // The corners span all of clip space, and the colours on the lower and upper pairs blend into
    // the gradient between them.
    out.quad({{-1, -1, 0}, {0, 0}, b}, {{1, -1, 0}, {1, 0}, b}, {{1, 1, 0}, {1, 1}, t},
             {{-1, 1, 0}, {0, 1}, t});
    out.end();
}

void SpriteBuilder::line(SpriteGeometry& out, std::span<const Vec3> points, const LineDraw& style,
                         const CameraBasis& camera) {
    if (points.size() < 2 || style.width <= 0.0f) return;
    float total = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i)
        total += glm::length(points[i] - points[i - 1]);
    // When all points coincide there is nothing to draw, and Stretch mode below would divide by
    // this total.
    if (total <= 0.0f) return;

    SpriteBatch batch;
    batch.texture = style.texture;
    batch.blend = blendOf(style.blend);
    batch.repeat = true;
    out.begin(batch);
    const Vec4 color = vec(style.color);
    const float half = style.width * 0.5f;
    // Offset of point i to each side of the strip: across the line and across the view.
    auto side = [&](std::size_t i) {
        // An inner point takes its direction from the chord between its neighbours, and an end
        // point from its single segment. Both quads meeting at a point then share one edge, so
        // bends show no gaps.
        const Vec3 prev = points[i > 0 ? i - 1 : i];
        const Vec3 next = points[i + 1 < points.size() ? i + 1 : i];
        Vec3 along = next - prev;
        // The neighbours can coincide, as when a line doubles back on itself; any direction across
        // the view will do then.
        if (glm::length(along) <= 0.0f) along = camera.right;
        const Vec3 view = camera.orthographic ? camera.forward : points[i] - camera.position;
        Vec3 s = glm::cross(view, along);
        // A line running straight towards the viewer gives a zero cross product, which cannot be
        // normalized.
        if (glm::length(s) <= 1e-9f) s = camera.up;
        return glm::normalize(s) * half;
    };
    float along = 0.0f;
    Vec3 s0 = side(0);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const float step = glm::length(points[i] - points[i - 1]);
        const Vec3 s1 = side(i);
        // Repeated points add no quad, but the side vector still moves on to the next point below.
        if (step > 0.0f) {
            // Stretch measures u as a share of the whole line, Tile in world units. On a line of
            // length 4 with scale 1 and no offset, the piece from 1 to 3 gets u 0.25 to 0.75 in
            // Stretch and 1 to 3 in Tile.
            const float div = style.textureMode == LineTextureMode::Stretch ? total : 1.0f;
            const float u0 = along / div * style.textureScale.x + style.textureOffset.x;
            const float u1 = (along + step) / div * style.textureScale.x + style.textureOffset.x;
            const float v0 = style.textureOffset.y;
            const float v1 = style.textureScale.y + style.textureOffset.y;
            const Vec3& a = points[i - 1];
            const Vec3& b = points[i];
            out.quad({a - s0, {u0, v0}, color}, {b - s1, {u1, v0}, color}, {b + s1, {u1, v1}, color},
                     {a + s0, {u0, v1}, color});
        }
        along += step;
        s0 = s1;
    }
    out.end();
}

void SpriteBuilder::particles(SpriteGeometry& out, std::span<const Particle> items,
                              const ParticleBatch& style, const CameraBasis& camera) {
    if (items.empty()) return;
    order_.clear();
    for (std::uint32_t i = 0; i < items.size(); ++i) {
        const Vec3 d = items[i].position - camera.position;
        // Depth is measured along the view direction, not as straight distance, and is paired with
        // the index so the particles themselves are not moved.
        order_.emplace_back(glm::dot(d, camera.forward), i);
    }
    // Blended particles paint far to near; additive ones add up the same in any order.
    if (style.blend == BlendMode::Alpha)
        std::sort(order_.begin(), order_.end(), [](const auto& a, const auto& b) {
            // std::sort is not stable, so equal depths fall back to the index; otherwise
            // overlapping particles could swap order and flicker.
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        });

    SpriteBatch batch;
    batch.texture = style.texture;
    batch.blend = blendOf(style.blend);
    out.begin(batch);
    for (const auto& entry : order_) {
        const Particle& p = items[entry.second];
        if (p.size <= 0.0f) continue;
        const float h = p.size * 0.5f;
        const float a = glm::radians(p.rotation);
        // r and u are half-size vectors turned within the camera's plane. At 90 degrees r points
        // along the camera's up and u along minus its right, so the quad turns but still faces the
        // camera.
        const Vec3 r = (camera.right * std::cos(a) + camera.up * std::sin(a)) * h;
        const Vec3 u = (camera.up * std::cos(a) - camera.right * std::sin(a)) * h;
        const Vec4 c = vec(p.color);
        out.quad({p.position - r - u, {0, 0}, c}, {p.position + r - u, {1, 0}, c},
                 {p.position + r + u, {1, 1}, c}, {p.position - r + u, {0, 1}, c});
    }
    out.end();
}

namespace {

// The clip in whole pixels, rounded outwards so an edge on a pixel boundary keeps its row.
void setScissor(SpriteBatch& batch, const std::optional<UiRect>& clip, const UiSpace& space) {
    if (!clip) return;
    const Vec2 scale = space.pixelsPerUnit();
    // At 0.5 pixels per unit, a clip from 10 to 15 covers 5 to 7.5 pixels and becomes 5 to 8, a
    // width of 3.
    const float left = std::floor(clip->x * scale.x), bottom = std::floor(clip->y * scale.y);
    const float right = std::ceil((clip->x + clip->width) * scale.x);
    const float top = std::ceil((clip->y + clip->height) * scale.y);
    batch.scissor = true;
    batch.scissorRect = {static_cast<std::int32_t>(left), static_cast<std::int32_t>(bottom),
                         static_cast<std::int32_t>(std::max(right - left, 0.0f)),
                         static_cast<std::int32_t>(std::max(top - bottom, 0.0f))};
}

// Rects that merely touch the clip's edge count as outside. Without a clip nothing does.
bool outside(const UiRect& r, const std::optional<UiRect>& clip) {
    return clip && (r.x >= clip->x + clip->width || r.x + r.width <= clip->x ||
                    r.y >= clip->y + clip->height || r.y + r.height <= clip->y);
}

}  // namespace

void SpriteBuilder::uiQuad(SpriteGeometry& out, const UiQuad& q, const UiSpace& space) {
    // fillAmount matters only when a fill method is set; a plain quad is always whole.
    const float fill = q.fillMethod == FillMethod::None ? 1.0f : std::clamp(q.fillAmount, 0.0f, 1.0f);
    if (fill <= 0.0f || q.rect.width <= 0.0f || q.rect.height <= 0.0f || q.color.a <= 0.0f) return;
    // The test uses the unrotated rect, so a rotated quad skips it: turning could bring a corner
    // into the clip.
    if (q.rotation == 0.0f && outside(q.rect, q.clip)) return;
    const Vec2 scale = space.pixelsPerUnit();
    // Scaling to pixels comes before rotation, so a quad keeps its right angles even when the
    // canvas is stretched unevenly.
    const PixelRect r{Vec2(q.rect.x, q.rect.y) * scale, Vec2(q.rect.width, q.rect.height) * scale};
    // The pivot is the centre of the full rect, so a partly filled bar does not shift as its fill
    // changes.
    const Vec2 pivot = r.center();
    const Vec4 c = vec(q.color);
    const bool sliced = q.slice.sliced();
    // A sliced texture stretched whole (a radial gauge) shows its shape, not its shadow margin.
    const float inset = sliced ? q.slice.margin : 0.0f;
    auto vertex = [&](const Vec2& px, const Vec2& uv) {
        return SpriteVertex{clip(turn(px, pivot, q.rotation), space), uv, c};
    };
    auto corner = [&](float u, float v) {
        // Pulls the texture coordinates in from each edge: an inset of 0.1 maps 0..1 onto
        // 0.1..0.9.
        const Vec2 uv = Vec2(inset) + Vec2(u, v) * (1.0f - 2.0f * inset);
        return vertex(r.at(u, v), uv);
    };

    SpriteBatch batch;
    batch.texture = q.texture;
    batch.world = false;
    batch.depthTest = false;
    setScissor(batch, q.clip, space);
    out.begin(batch);
    if (q.fillMethod == FillMethod::Radial360 && fill < 1.0f) {
        // A fan from the centre over the rim, clockwise from straight up; corners are added where
        // the sweep passes them so every triangle stays inside the rect.
        auto rim = [](float degrees) {
            const float a = glm::radians(degrees);
            const Vec2 d(std::sin(a), std::cos(a));
            // Dividing by the larger component pushes the direction out to the edge of a square,
            // then it is moved into 0..1. Straight up gives (0.5, 1), 45 degrees the corner (1, 1)
            // and 90 degrees (1, 0.5).
            return d / std::max(std::fabs(d.x), std::fabs(d.y)) * 0.5f + 0.5f;
        };
        const float end = fill * 360.0f;
        float from = 0.0f;
        const SpriteVertex centre = corner(0.5f, 0.5f);
        // The first four stops are the rect's corners and the last closes the circle. A fill of
        // 0.25 ends at 90 degrees and makes two triangles, 0 to 45 and 45 to 90.
        for (float stop : {45.0f, 135.0f, 225.0f, 315.0f, 360.0f}) {
            const float to = std::min(stop, end);
            if (to > from) {
                const Vec2 a = rim(from), b = rim(to);
                // Clockwise on screen: the later rim point first keeps the winding one way.
                out.triangle(centre, corner(b.x, b.y), corner(a.x, a.y));
            }
            from = to;
            if (to >= end) break;
        }
    } else if (sliced) {
        // The filled part is a rounded rect of its own, so a bar stays round at its end.
        const float w = q.fillMethod == FillMethod::Horizontal ? fill : 1.0f;
        const Vec2 size(r.size.x * w, r.size.y);
        // The radius never exceeds half of either side, so the corners of a short or nearly empty
        // bar shrink instead of overlapping.
        const float radius = std::min({q.slice.corner * scale.y, size.x * 0.5f, size.y * 0.5f});
        // Scales the margin with the radius so the corner cell keeps the texture's proportions.
        // With border 0.5, margin 0.1 and radius 8 this is 2 pixels, and the 10 pixel cell shows
        // 0.5 of the texture.
        const float margin = radius * q.slice.margin / (q.slice.border - q.slice.margin);
        const std::array<float, 4> xs = {r.origin.x - margin, r.origin.x + radius,
                                         r.origin.x + size.x - radius, r.origin.x + size.x + margin};
        const std::array<float, 4> ys = {r.origin.y - margin, r.origin.y + radius,
                                         r.origin.y + size.y - radius, r.origin.y + size.y + margin};
        const std::array<float, 4> uvs = {0.0f, q.slice.border, 1.0f - q.slice.border, 1.0f};
        for (std::size_t row = 0; row < 3; ++row) {
            for (std::size_t col = 0; col < 3; ++col) {
                // The middle column or row vanishes when the radius takes up half the size: a bar
                // 20 pixels high with a 16 pixel corner gets radius 10 and no middle row.
                if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
                out.quad(vertex({xs[col], ys[row]}, {uvs[col], uvs[row]}),
                         vertex({xs[col + 1], ys[row]}, {uvs[col + 1], uvs[row]}),
                         vertex({xs[col + 1], ys[row + 1]}, {uvs[col + 1], uvs[row + 1]}),
                         vertex({xs[col], ys[row + 1]}, {uvs[col], uvs[row + 1]}));
            }
        }
    } else {
        const float w = q.fillMethod == FillMethod::Horizontal ? fill : 1.0f;
        // Position and texture coordinate share w, so a partial fill cuts the image off rather
        // than squeezing it.
        out.quad(corner(0, 0), corner(w, 0), corner(w, 1), corner(0, 1));
    }
    out.end();
}

void SpriteBuilder::uiText(SpriteGeometry& out, const UiText& t, const UiSpace& space, TextSource& source) {
    if (t.text.empty() || t.color.a <= 0.0f) return;
    if (t.rotation == 0.0f && outside(t.rect, t.clip)) return;
    const Vec2 scale = space.pixelsPerUnit();
    // Text is rasterized at its final pixel height, taken from the vertical scale: size 24 at 0.5
    // pixels per unit becomes 12.
    const int pixelSize = static_cast<int>(std::lround(t.fontSize * scale.y));
    if (pixelSize < 1) return;
    TextTexture tex = source.text(t.text, pixelSize, t.bold, t.alignH);
    if (!tex.texture || tex.width <= 0 || tex.height <= 0) return;

    const PixelRect r{Vec2(t.rect.x, t.rect.y) * scale, Vec2(t.rect.width, t.rect.height) * scale};
    // A label wider than its box is set smaller until it fits (glyph widths round per size).
    for (int size = pixelSize, tries = 0; static_cast<float>(tex.width) > r.size.x + 0.5f && tries < 3;
         ++tries) {
        const int fitted =
            static_cast<int>(static_cast<float>(size) * r.size.x / static_cast<float>(tex.width));
        // A 200 pixel wide label of size 20 in a 150 pixel box is retried at 15. Going down by at
        // least one each time guarantees progress when rounding leaves the width too large.
        size = std::min(fitted, size - 1);
        if (size < 1) break;
        const TextTexture smaller = source.text(t.text, size, t.bold, t.alignH);
        // On failure the last usable texture stays in tex and is drawn, even if too wide.
        if (!smaller.texture || smaller.width <= 0 || smaller.height <= 0) break;
        tex = smaller;
    }
    const Vec2 size(static_cast<float>(tex.width), static_cast<float>(tex.height));
    // Pixel rows count upwards, so the origin already stands for left and bottom alignment; the
    // other cases add the spare room, or half of it.
    Vec2 at = r.origin;
    if (t.alignH == TextAlignH::Center) at.x += (r.size.x - size.x) * 0.5f;
    if (t.alignH == TextAlignH::Right) at.x += r.size.x - size.x;
    if (t.alignV == TextAlignV::Middle) at.y += (r.size.y - size.y) * 0.5f;
    if (t.alignV == TextAlignV::Top) at.y += r.size.y - size.y;
    // Whole pixels keep unrotated glyphs sharp.
    if (t.rotation == 0.0f) at = glm::round(at);
    const Vec2 pivot = r.center();
    const Vec4 c = vec(t.color);
    auto corner = [&](float u, float v) {
        return SpriteVertex{clip(turn(at + Vec2(u, v) * size, pivot, t.rotation), space), {u, v}, c};
    };

    SpriteBatch batch;
    batch.texture = tex.texture;
    batch.world = false;
    batch.depthTest = false;
    setScissor(batch, t.clip, space);
    out.begin(batch);
    // The quad is as large as the texture in pixels, so unrotated text maps one texel to one
    // pixel.
    out.quad(corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1));
    out.end();
}

}  // namespace sc
