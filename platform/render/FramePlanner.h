#pragma once
// Turns a RenderList into the work of one frame, the same for every back end: camera passes
// with their visible meshes in drawing order, CPU-built sprite geometry, and the frame's cost.
// The GL back end draws the plan; the null back end only reports its stats.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Aabb.h"
#include "platform/render/MeshTable.h"
#include "platform/render/RenderList.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteBuilder.h"
#include "platform/render/SpriteGeometry.h"
#include "platform/render/TextSource.h"

namespace sc {

struct CameraPass {
    std::uint32_t camera = 0;                 // index in RenderList::cameras
    int x = 0, y = 0, width = 0, height = 0;  // viewport, pixels, origin bottom-left
    Mat4 viewProjection{1.0f};
    std::int32_t skyBatch = -1;  // sprite batch of the sky gradient, if the camera clears to one
    // Ranges in FramePlan::meshOrder: opaque meshes nearest first (ties grouped by mesh and
    // texture), then blended ones far to near.
    std::uint32_t opaqueBegin = 0, opaqueEnd = 0;
    std::uint32_t blendedBegin = 0, blendedEnd = 0;
    // Lines and particles: a range in FramePlan::sprites.batches, drawn after the meshes.
    std::uint32_t spriteBegin = 0, spriteEnd = 0;
};

struct FramePlan {
    std::vector<CameraPass> passes;
    std::vector<std::uint32_t> meshOrder;  // indices in RenderList::meshes
    // Per RenderList::meshes entry: its world box, made once per frame (empty for one not drawn).
    std::vector<Aabb> worldBounds;
    SpriteGeometry sprites;
    std::uint32_t uiBegin = 0, uiEnd = 0;  // batches drawn over everything, in clip space
    FrameStats stats;
};

class FramePlanner {
  public:
    // `text` may be null: text items are then left out.
    void plan(const RenderList& list, int widthPx, int heightPx, const MeshTable& meshes, TextSource* text,
              FramePlan& out);

    static Mat4 viewProjection(const CameraView& camera, float aspect);

    // For a back end that keeps only the stats: particles are then counted rather than built
    // into vertices, and the stats come out the same.
    void setStatsOnly(bool statsOnly) { statsOnly_ = statsOnly; }

  private:
    // One camera's pass: its viewport, sky, visible meshes in order and world sprites; none for
    // a camera switched off or with an empty viewport.
    void planCamera(const RenderList& list, std::uint32_t camera, int widthPx, int heightPx,
                    const MeshTable& meshes, FramePlan& out);
    void planUi(const RenderList& list, int widthPx, int heightPx, TextSource* text, FramePlan& out);

    struct Ranked {
        float depth;  // world units along the camera's forward axis
        std::uint32_t mesh;
    };
    bool statsOnly_ = false;
    std::vector<Ranked> opaque_, blended_;
    SpriteBuilder builder_;
};

}  // namespace sc
