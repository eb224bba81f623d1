/*
 * Turns a RenderList into one frame's passes, mesh order, sprite batches and statistics. plan()
 * clears the output, makes the world boxes shared by the cameras, plans each camera in list order,
 * then adds the UI. Passes hold index ranges into the common meshOrder and sprite batch arrays, so
 * entries must be appended in this order and not moved afterwards. Mesh costs are counted while
 * culling and sprite batches at the end; in stats-only mode particles make no batches and are
 * counted directly.
 */
#include "platform/render/FramePlanner.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Frustum.h"

namespace sc {

namespace {

bool seesLayer(const CameraView& camera, int layer) {
    // The range test comes first because shifting a 32-bit value by a negative amount or by 32 and
    // more is undefined.
    return layer >= 0 && layer < 32 && (camera.cullingMask & (1u << layer)) != 0;
}

// What SpriteBuilder::particles would add: one batch of two triangles per particle with a size.
void countParticles(std::span<const Particle> items, FrameStats& stats) {
    std::uint32_t drawn = 0;
    for (const Particle& p : items)
        drawn += p.size <= 0.0f ? 0u : 1u;
    // No visible particle means no batch, hence no draw call.
    if (drawn == 0) return;
    ++stats.drawCalls;
    stats.triangles += 2 * drawn;
}

// Distance along `forward` from the camera to the nearest corner of `box`.
float nearestDepth(const Aabb& box, const Vec3& camera, const Vec3& forward) {
    // The half extent projected on the axis gives the box's reach towards the camera: a centre 10
    // ahead with a size of 2 along the axis gives 9. It is negative when the box reaches behind
    // the camera.
    return glm::dot(box.center() - camera, forward) - glm::dot(box.size() * 0.5f, glm::abs(forward));
}

}  // namespace

Mat4 FramePlanner::viewProjection(const CameraView& camera, float aspect) {
    // Perspective needs a near plane above 0, and both projections divide by far minus near, so
    // the two are kept apart.
    const float nearPlane = std::max(camera.nearPlane, 1e-4f);
    const float farPlane = std::max(camera.farPlane, nearPlane * 1.001f);
    Mat4 projection;
    if (camera.projection == Projection::Orthographic) {
        const float h = camera.orthographicSize;
        projection = glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, nearPlane, farPlane);
    } else {
        const float fov = glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f));
        projection = glm::perspectiveLH_NO(fov, aspect, nearPlane, farPlane);
    }
    // The view is the inverse of the camera's pose: move by -position, then turn back. The
    // conjugate equals the inverse only for a unit quaternion, hence the normalize.
    const Mat4 view = glm::mat4_cast(glm::conjugate(glm::normalize(camera.rotation))) *
                      glm::translate(Mat4(1.0f), -camera.position);
    return projection * view;
}

void FramePlanner::plan(const RenderList& list, int widthPx, int heightPx, const MeshTable& meshes,
                        TextSource* text, FramePlan& out) {
    out.passes.clear();
    out.meshOrder.clear();
    out.sprites.clear();
    out.stats = {};
    widthPx = std::max(widthPx, 1);
    heightPx = std::max(heightPx, 1);

    // Every camera sees the same world boxes: each is made once.
    out.worldBounds.assign(list.meshes.size(), Aabb{});
    for (std::uint32_t mi = 0; mi < list.meshes.size(); ++mi) {
        const MeshDraw& draw = list.meshes[mi];
        // Unknown or triangle-free meshes keep the empty box; planCamera skips them by the same
        // test before reading it.
        if (const MeshInfo* info = meshes.find(draw.mesh); info && info->triangles > 0)
            out.worldBounds[mi] = info->bounds.transformed(draw.world);
    }

    for (std::uint32_t ci = 0; ci < list.cameras.size(); ++ci)
        planCamera(list, ci, widthPx, heightPx, meshes, out);
    planUi(list, widthPx, heightPx, text, out);

    // Covers sky, lines, built particles and UI alike, so the code that adds those batches must
    // not count them too.
    for (const SpriteBatch& b : out.sprites.batches) {
        ++out.stats.drawCalls;
        out.stats.triangles += b.vertexCount / 3;
    }
}

void FramePlanner::planCamera(const RenderList& list, std::uint32_t ci, int widthPx, int heightPx,
                              const MeshTable& meshes, FramePlan& out) {
    const CameraView& camera = list.cameras[ci];
    // Skipped cameras add no pass, so a pass's position can differ from its camera's index;
    // pass.camera holds the link.
    if (!camera.enabled) return;
    CameraPass pass;
    pass.camera = ci;
    const ViewportRect& v = camera.viewport;
    const float x0 = std::clamp(v.x, 0.0f, 1.0f), y0 = std::clamp(v.y, 0.0f, 1.0f);
    const float x1 = std::clamp(v.x + v.width, 0.0f, 1.0f), y1 = std::clamp(v.y + v.height, 0.0f, 1.0f);
    pass.x = static_cast<int>(std::lround(x0 * static_cast<float>(widthPx)));
    pass.y = static_cast<int>(std::lround(y0 * static_cast<float>(heightPx)));
    // Edges are rounded, not sizes, so neighbouring viewports meet without a gap: two halves of
    // 101 pixels become 0 to 51 and 51 to 101.
    pass.width = static_cast<int>(std::lround(x1 * static_cast<float>(widthPx))) - pass.x;
    pass.height = static_cast<int>(std::lround(y1 * static_cast<float>(heightPx))) - pass.y;
    if (pass.width <= 0 || pass.height <= 0) return;
    pass.viewProjection =
        viewProjection(camera, static_cast<float>(pass.width) / static_cast<float>(pass.height));
    const Frustum frustum = Frustum::fromMatrix(pass.viewProjection);
    const CameraBasis basis = CameraBasis::of(camera);

    if (camera.clearMode == ClearMode::SkyGradient) {
        // Stored by index because the sky batch is added before spriteBegin is taken and so lies
        // outside the pass's sprite range.
        pass.skyBatch = static_cast<std::int32_t>(out.sprites.batches.size());
        builder_.sky(out.sprites, camera.skyTop, camera.skyBottom);
    }

    // Opaque meshes nearest first, so the depth test rejects what they hide before it is shaded,
    // ties grouped by mesh and texture to save state changes; blended ones far to near.
    opaque_.clear();
    blended_.clear();
    for (std::uint32_t mi = 0; mi < list.meshes.size(); ++mi) {
        const MeshDraw& draw = list.meshes[mi];
        if (!seesLayer(camera, draw.layer)) continue;
        const MeshInfo* info = meshes.find(draw.mesh);
        if (!info || info->triangles == 0 || draw.material.color.a <= 0.0f) continue;
        const Aabb& box = out.worldBounds[mi];
        if (!frustum.intersects(box)) {
            // Counted per camera: a mesh outside two views adds 2.
            ++out.stats.culledMeshes;
            continue;
        }
        ++out.stats.drawCalls;
        out.stats.triangles += info->triangles;
        // Blended meshes rank by the box's centre, opaque ones by its nearest corner.
        if (draw.material.color.a < 1.0f)
            blended_.push_back({glm::dot(box.center() - camera.position, basis.forward), mi});
        else
            opaque_.push_back({nearestDepth(box, basis.position, basis.forward), mi});
    }
    std::sort(opaque_.begin(), opaque_.end(), [&](const Ranked& a, const Ranked& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        const MeshDraw& da = list.meshes[a.mesh];
        const MeshDraw& db = list.meshes[b.mesh];
        if (da.mesh.id != db.mesh.id) return da.mesh.id < db.mesh.id;
        if (da.material.texture.id != db.material.texture.id)
            return da.material.texture.id < db.material.texture.id;
        // The list index settles full ties, since std::sort is not stable and the order could
        // otherwise change between frames.
        return a.mesh < b.mesh;
    });
    std::sort(blended_.begin(), blended_.end(), [](const Ranked& a, const Ranked& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.mesh < b.mesh;
    });
    pass.opaqueBegin = static_cast<std::uint32_t>(out.meshOrder.size());
    for (const Ranked& entry : opaque_)
        out.meshOrder.push_back(entry.mesh);
    pass.opaqueEnd = static_cast<std::uint32_t>(out.meshOrder.size());
    // Both kinds share meshOrder back to back: 3 opaque and 2 blended meshes in the first pass
    // give the ranges 0 to 3 and 3 to 5.
    pass.blendedBegin = pass.opaqueEnd;
    for (const Ranked& entry : blended_)
        out.meshOrder.push_back(entry.mesh);
    pass.blendedEnd = static_cast<std::uint32_t>(out.meshOrder.size());

    pass.spriteBegin = static_cast<std::uint32_t>(out.sprites.batches.size());
    for (const LineDraw& line : list.lines) {
        if (!seesLayer(camera, line.layer)) continue;
        // subspan does not check its range, so a line whose points run past the shared array is
        // dropped here.
        if (std::size_t(line.firstPoint) + line.pointCount > list.linePoints.size()) continue;
        builder_.line(out.sprites, std::span(list.linePoints).subspan(line.firstPoint, line.pointCount), line,
                      basis);
    }
    for (const ParticleBatch& batch : list.particleBatches) {
        if (!seesLayer(camera, batch.layer)) continue;
        if (std::size_t(batch.first) + batch.count > list.particles.size()) continue;
        const auto items = std::span(list.particles).subspan(batch.first, batch.count);
        if (statsOnly_)
            countParticles(items, out.stats);
        else
            builder_.particles(out.sprites, items, batch, basis);
    }
    pass.spriteEnd = static_cast<std::uint32_t>(out.sprites.batches.size());
    out.passes.push_back(pass);
}

void FramePlanner::planUi(const RenderList& list, int widthPx, int heightPx, TextSource* text,
                          FramePlan& out) {
    // Taken after the cameras have added their batches, so the UI range holds only what the loop
    // below adds. Items go to the builder in list order.
    out.uiBegin = static_cast<std::uint32_t>(out.sprites.batches.size());
    const UiSpace space{list.canvasSize, widthPx, heightPx};
    for (const UiItem& item : list.ui) {
        if (const auto* quad = std::get_if<UiQuad>(&item))
            builder_.uiQuad(out.sprites, *quad, space);
        else if (text)
            builder_.uiText(out.sprites, std::get<UiText>(item), space, *text);
    }
    out.uiEnd = static_cast<std::uint32_t>(out.sprites.batches.size());
}

}  // namespace sc
