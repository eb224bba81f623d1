#pragma once
// Text textures kept per (string, pixel size, weight, alignment) and freed once a text has gone
// unused for a while, so a ticking timer does not pile up textures.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/Renderer.h"
#include "platform/render/TextRasterizer.h"
#include "platform/render/TextSource.h"

namespace sc {

class TextCache final : public TextSource {
  public:
    // Textures are registered with `textures`, which must outlive the cache.
    TextCache(Renderer& textures, TextRasterizer& rasterizer, std::uint32_t keepFrames = 120);
    ~TextCache() override;
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    TextTexture text(std::string_view text, int pixelSize, bool bold, TextAlignH align) override;
    // Ends a frame: frees the textures not asked for during the last keepFrames frames.
    void endFrame();
    void clear();
    std::size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        TextTexture texture;
        std::uint64_t lastUsed = 0;
    };
    Renderer& textures_;
    TextRasterizer& rasterizer_;
    std::uint32_t keepFrames_;
    std::uint64_t frame_ = 0;
    std::string key_;  // reused lookup key
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace sc
