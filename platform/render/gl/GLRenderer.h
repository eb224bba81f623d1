#pragma once
// The OpenGL 3.3 core back end. Meshes and textures reach the GPU the first time a frame draws
// them; text is rasterised with SDL2_ttf and cached per string and size.
#include <memory>

#include "platform/render/Renderer.h"

namespace sc {

class GLRenderer final : public Renderer {
  public:
    // Needs a current GL 3.3 (or later) core context, as Window makes. Null, with the reason in
    // the log, when the shaders do not build.
    static std::unique_ptr<GLRenderer> create();
    ~GLRenderer() override;

    MeshHandle addMesh(const MeshData& mesh) override;
    TextureHandle addTexture(const Bitmap& image) override;
    void releaseMesh(MeshHandle mesh) override;
    void releaseTexture(TextureHandle texture) override;
    void render(const RenderList& list, int widthPx, int heightPx) override;
    FrameStats lastFrameStats() const override;

  private:
    GLRenderer();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sc
