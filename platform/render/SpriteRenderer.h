#pragma once
// A flat textured rectangle in the world, centred on its object, facing the camera (-z),
// unlit and blended by its colour's alpha.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/MeshCache.h"

namespace sc {

class SpriteRenderer : public Component {
  public:
    Vec2 size{1.0f};  // world units, before the object's scale
    Color color = Color::white();
    std::string texture;  // a TextureCatalog name; empty: a plain rectangle

    static void Reflect(TypeBuilder<SpriteRenderer>& t) {
        t.field("size", &SpriteRenderer::size)
            .field("color", &SpriteRenderer::color)
            .field("texture", &SpriteRenderer::texture);
    }

    // The render system's memo of the quad mesh.
    MeshCacheSlot& meshSlot() { return slot_; }

  private:
    MeshCacheSlot slot_;
};

}  // namespace sc
