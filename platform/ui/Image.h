#pragma once
// A UI rectangle in a colour, optionally textured, optionally only partly filled: health and
// timer bars fill horizontally, round gauges radially. fillAmount is clamped to 0..1 when drawn.
#include <string>

#include "platform/render/RenderList.h"
#include "platform/render/TextureLibrary.h"
#include "platform/ui/Graphic.h"

namespace sc {

class Image : public Graphic {
  public:
    std::string texture;  // a TextureCatalog name; empty: a plain rectangle
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;
    // Horizontal: 0 fills from the left, 1 from the right (the picture turned half round).
    // Radial360: where the clockwise sweep starts, 0 bottom, 1 right, 2 top, 3 left (the picture
    // turned with it, so radial images should be round).
    int fillOrigin = 0;

    static void Reflect(TypeBuilder<Image>& t) {
        reflectGraphic(t);
        t.field("texture", &Image::texture)
            .field("fillMethod", &Image::fillMethod)
            .field("fillAmount", &Image::fillAmount)
            .field("fillOrigin", &Image::fillOrigin);
    }

    void draw(RenderList& list, const UiPlacement& where, const Color& tint,
              TextureLibrary& textures) const override;

  private:
    mutable TextureSlot textureSlot_;  // the last lookup of `texture`
};

}  // namespace sc
