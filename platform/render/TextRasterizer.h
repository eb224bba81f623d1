#pragma once
// Text to pictures with SDL2_ttf and the DejaVu fonts of the system (never bundled). Without a
// font it logs one clear error and draws nothing.
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Bitmap.h"
#include "platform/render/RenderList.h"

namespace sc {

struct FontFiles {
    std::string regular;
    std::string bold;  // empty: bold text uses the regular face

    // The file the environment variable SC_FONT names, for both faces; else DejaVu Sans and Sans
    // Bold from Debian's font folder, else wherever fontconfig finds them.
    static FontFiles find();
};

class TextRasterizer {
  public:
    explicit TextRasterizer(const FontFiles& files = FontFiles::find());
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    bool available() const;
    // White glyphs with coverage in alpha, `pixelSize` the em size; '\n' breaks lines, which are
    // aligned to each other by `align`. Empty when there is no font or nothing to draw.
    Bitmap render(std::string_view text, int pixelSize, bool bold, TextAlignH align = TextAlignH::Left);

  private:
    struct Fonts;
    std::unique_ptr<Fonts> fonts_;
};

}  // namespace sc
