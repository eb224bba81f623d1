/*
 * Turns strings into renderer textures and keeps them while they are in use. A lookup rasterizes
 * only on a miss and stamps the entry with the current frame; endFrame advances the count and
 * releases stale entries. The renderer must outlive the cache, whose destructor still releases
 * textures.
 */
#include "platform/render/TextCache.h"

namespace sc {

TextCache::TextCache(Renderer& textures, TextRasterizer& rasterizer, std::uint32_t keepFrames)
    : textures_(textures), rasterizer_(rasterizer), keepFrames_(keepFrames) {}

TextCache::~TextCache() {
    clear();
}

TextTexture TextCache::text(std::string_view text, int pixelSize, bool bold, TextAlignH align) {
    // Everything that changes the image goes into the key: "Hi" at 12, bold, alignment 0 becomes
    // "Hi", a zero byte, then "12b0".
    key_.assign(text);
    key_.push_back('\0');
    key_.append(std::to_string(pixelSize));
    key_.push_back(bold ? 'b' : 'r');
    key_.push_back(static_cast<char>('0' + static_cast<int>(align)));
    auto it = entries_.find(key_);
    if (it == entries_.end()) {
        Entry entry;
        const Bitmap img = rasterizer_.render(text, pixelSize, bold, align);
        // A text that cannot be drawn is remembered too, so it is not tried every frame.
        if (!img.empty()) entry.texture = {textures_.addTexture(img), img.width, img.height};
        it = entries_.emplace(key_, entry).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture;
}

void TextCache::endFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With keepFrames_ at 2, a text last used in frame 5 survives frame 7 and goes at 8.
        if (frame_ - it->second.lastUsed > keepFrames_) {
            if (it->second.texture.texture) textures_.releaseTexture(it->second.texture.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextCache::clear() {
    for (auto& [key, entry] : entries_) {
        if (entry.texture.texture) textures_.releaseTexture(entry.texture.texture);
    }
    entries_.clear();
}

}  // namespace sc
