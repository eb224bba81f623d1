#pragma once
// The drawing back end behind the scene's render components: GLRenderer on a window,
// NullRenderer headless. Meshes and textures are registered once and named by handle.
#include <cstdint>

#include "platform/render/Bitmap.h"
#include "platform/render/MeshData.h"
#include "platform/render/RenderHandles.h"
#include "platform/render/RenderList.h"

namespace sc {

struct FrameStats {
    std::uint32_t drawCalls = 0;
    std::uint32_t triangles = 0;
    std::uint32_t culledMeshes = 0;  // mesh draws a camera skipped as out of view, summed over cameras
};

class Renderer {
  public:
    virtual ~Renderer() = default;

    virtual MeshHandle addMesh(const MeshData& mesh) = 0;
    virtual TextureHandle addTexture(const Bitmap& image) = 0;
    // Frees a mesh or texture; its handle then draws nothing (a texture: untextured).
    virtual void releaseMesh(MeshHandle mesh) = 0;
    virtual void releaseTexture(TextureHandle texture) = 0;

    // Draws the frame into a drawable of the given size in pixels.
    virtual void render(const RenderList& list, int widthPx, int heightPx) = 0;
    virtual FrameStats lastFrameStats() const = 0;
};

}  // namespace sc
