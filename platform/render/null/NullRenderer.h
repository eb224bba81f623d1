#pragma once
// The headless back end: plans every frame like the GL one and keeps only its stats, so tests and
// benchmarks see the same draw calls and triangles without a GPU.
#include <cstdint>
#include <memory>

#include "platform/render/Renderer.h"

namespace sc {

class NullRenderer final : public Renderer {
  public:
    NullRenderer();
    ~NullRenderer() override;

    MeshHandle addMesh(const MeshData& mesh) override;
    TextureHandle addTexture(const Bitmap& image) override;
    void releaseMesh(MeshHandle mesh) override;
    void releaseTexture(TextureHandle texture) override;
    void render(const RenderList& list, int widthPx, int heightPx) override;
    FrameStats lastFrameStats() const override;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace sc
