#pragma once
// Draws one primitive (MeshShape) at its object's pose with a material. Switching `enabled`
// off hides it; game code may change the material (a beam's texture offset) every frame.
#include "platform/core/Component.h"
#include "platform/render/MeshCache.h"
#include "platform/render/MeshShape.h"
#include "platform/render/SceneMaterial.h"
#include "platform/render/TextureLibrary.h"

namespace sc {

class MeshRenderer : public Component {
  public:
    MeshShape shape;
    SceneMaterial material;

    static void Reflect(TypeBuilder<MeshRenderer>& t) {
        t.field("shape", &MeshRenderer::shape).field("material", &MeshRenderer::material);
    }

    // The render system's memos of this shape's mesh and of the material's texture.
    MeshCacheSlot& meshSlot() { return slot_; }
    TextureSlot& textureSlot() { return textureSlot_; }

  private:
    MeshCacheSlot slot_;
    TextureSlot textureSlot_;
};

}  // namespace sc
