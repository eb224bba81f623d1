#pragma once
// A text source that hands out fixed-size textures and remembers what it was asked.
#include <string>

#include "platform/render/TextSource.h"

namespace sc::test {

class FakeTextSource final : public TextSource {
  public:
    int width = 100;
    int height = 20;
    std::string lastText;
    int lastPixelSize = 0;

    TextTexture text(std::string_view text, int pixelSize, bool, TextAlignH) override {
        lastText = text;
        lastPixelSize = pixelSize;
        return {TextureHandle{42}, width, height};
    }
};

}  // namespace sc::test
