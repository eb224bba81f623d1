#pragma once
// A text source that hands out fixed-size textures (or ones as wide as the text at a fixed
// advance per pixel of size) and remembers what it was asked.
#include <string>

#include "platform/render/TextSource.h"

namespace sc::test {

class FakeTextSource final : public TextSource {
  public:
    int width = 100;
    int height = 20;
    float advance = 0;  // > 0: each character is this many pixels wide per pixel of size
    std::string lastText;
    int lastPixelSize = 0;

    TextTexture text(std::string_view text, int pixelSize, bool, TextAlignH) override {
        lastText = text;
        lastPixelSize = pixelSize;
        const int w =
            advance > 0 ? static_cast<int>(static_cast<float>(text.size() * pixelSize) * advance) : width;
        return {TextureHandle{42}, w, height};
    }
};

}  // namespace sc::test
