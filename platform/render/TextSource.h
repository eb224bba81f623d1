#pragma once
// Where a frame plan gets the textures for its text items: the GL back end rasterises and caches
// them, the null back end only pretends.
#include <string_view>

#include "platform/render/RenderHandles.h"
#include "platform/render/RenderList.h"

namespace sc {

struct TextTexture {
    TextureHandle texture;  // none: the text cannot be drawn
    int width = 0;          // pixels
    int height = 0;
};

class TextSource {
  public:
    virtual ~TextSource() = default;
    // White text on transparent pixels; `pixelSize` is the em size in pixels, lines are aligned
    // to each other by `align`.
    virtual TextTexture text(std::string_view text, int pixelSize, bool bold, TextAlignH align) = 0;
};

}  // namespace sc
