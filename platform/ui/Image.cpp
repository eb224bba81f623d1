#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/render/TextureLibrary.h"

namespace sc {

namespace {

// The quad's turn that moves the renderer's fill start (left edge; straight up) to the origin.
float originTurn(FillMethod method, int origin) {
    if (method == FillMethod::Horizontal) return origin == 1 ? 180.0f : 0.0f;
    if (method != FillMethod::Radial360) return 0.0f;
    switch (origin) {
        case 0:  // bottom
            return 180.0f;
        case 1:  // right
            return -90.0f;
        case 3:  // left
            return 90.0f;
        default:  // top
            return 0.0f;
    }
}

}  // namespace

void Image::draw(RenderList& list, const UiPlacement& where, const Color& tint,
                 TextureLibrary& textures) const {
    UiQuad& quad = list.addQuad(where.rect(), tinted(color, tint));
    quad.texture = textures.handleFor(texture, textureSlot_);
    if (quad.texture) quad.slice = textureSlot_.slice;
    quad.fillMethod = fillMethod;
    quad.fillAmount = std::isfinite(fillAmount) ? std::clamp(fillAmount, 0.0f, 1.0f) : 0.0f;
    quad.rotation = where.rotation + originTurn(fillMethod, fillOrigin);
}

}  // namespace sc
