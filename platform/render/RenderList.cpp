/*
 * Appends items to the frame's list. Points and particles of all draws share flat arrays, and each
 * line or batch records its start and count there.
 */
#include "platform/render/RenderList.h"

namespace sc {

void RenderList::clear() {
    cameras.clear();
    meshes.clear();
    linePoints.clear();
    lines.clear();
    particles.clear();
    particleBatches.clear();
    ui.clear();
}

void RenderList::addLine(std::span<const Vec3> points, LineDraw style) {
    // Read before the insert: with 5 points stored, a line of 3 gets firstPoint 5 and pointCount
    // 3.
    style.firstPoint = static_cast<std::uint32_t>(linePoints.size());
    style.pointCount = static_cast<std::uint32_t>(points.size());
    linePoints.insert(linePoints.end(), points.begin(), points.end());
    lines.push_back(style);
}

void RenderList::addParticles(std::span<const Particle> items, ParticleBatch style) {
    style.first = static_cast<std::uint32_t>(particles.size());
    style.count = static_cast<std::uint32_t>(items.size());
    particles.insert(particles.end(), items.begin(), items.end());
    particleBatches.push_back(style);
}

UiQuad& RenderList::addQuad(const UiRect& rect, const Color& color) {
    UiQuad q;
    q.rect = rect;
    q.color = color;
    // The reference points into ui, so finish changing the quad before adding another item, which
    // may move the storage.
    return std::get<UiQuad>(ui.emplace_back(q));
}

UiText& RenderList::addText(const UiRect& rect, std::string_view text, float fontSize, const Color& color) {
    UiText t;
    t.rect = rect;
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    return std::get<UiText>(ui.emplace_back(std::move(t)));
}

}  // namespace sc
