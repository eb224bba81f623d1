#pragma once
// The render module: at the end of every frame it collects the scene (and the contributors,
// such as the UI) into one RenderList and hands it to the renderer, at the Display's size.
// Headless runs use a NullRenderer; the window front end a GLRenderer.
#include <memory>
#include <vector>

#include "platform/core/Subsystem.h"
#include "platform/render/MeshCache.h"
#include "platform/render/RenderCollector.h"
#include "platform/render/RenderContributor.h"
#include "platform/render/RenderList.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextureLibrary.h"

namespace sc {

class RenderSystem final : public Subsystem {
  public:
    // Owns its renderer; a null one becomes a NullRenderer.
    explicit RenderSystem(std::unique_ptr<Renderer> renderer = nullptr);
    ~RenderSystem() override;

    void endFrame(Runtime& runtime) override;

    // Collected after the scene, in the order added. The contributor must outlive this system
    // or be removed first.
    void addContributor(RenderContributor& contributor);
    void removeContributor(RenderContributor& contributor);
    bool hasContributor(const RenderContributor& contributor) const;

    // Headless runs draw nothing: off, endFrame neither collects nor plans (the game sees the same
    // world either way). Tests that look at draw lists or draw counts of frames leave it on.
    void setCollectsEveryFrame(bool on) { collectsEveryFrame_ = on; }
    bool collectsEveryFrame() const { return collectsEveryFrame_; }

    // Collects without drawing (tests look at the list).
    const RenderList& collect(Runtime& runtime);
    const RenderList& lastFrame() const { return list_; }
    Renderer& renderer() { return *renderer_; }
    MeshCache& meshes() { return meshes_; }
    TextureLibrary& textures() { return textures_; }

  private:
    std::unique_ptr<Renderer> renderer_;
    MeshCache meshes_;
    TextureLibrary textures_;
    RenderCollector collector_;
    RenderList list_;
    std::vector<RenderContributor*> contributors_;
    bool collectsEveryFrame_ = true;
};

}  // namespace sc
