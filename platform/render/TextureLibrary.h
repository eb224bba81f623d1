#pragma once
// The catalog's textures registered with one renderer, each painted once on first use. An
// unknown name is reported once and draws untextured.
#include <map>
#include <string>
#include <string_view>

#include "platform/render/RenderHandles.h"
#include "platform/render/UiSlice.h"

namespace sc {

class Renderer;
class TextureLibrary;

// What a component remembers of its last lookup, so an unchanged name costs one compare.
struct TextureSlot {
    const TextureLibrary* library = nullptr;
    std::string name;
    TextureHandle texture;
    UiSlice slice;  // how the UI cuts the texture (TextureCatalog::slice)
};

class TextureLibrary {
  public:
    explicit TextureLibrary(Renderer& renderer) : renderer_(renderer) {}
    ~TextureLibrary();
    TextureLibrary(const TextureLibrary&) = delete;
    TextureLibrary& operator=(const TextureLibrary&) = delete;

    // None for an empty or unknown name.
    TextureHandle handleFor(std::string_view name);
    TextureHandle handleFor(std::string_view name, TextureSlot& slot);

  private:
    Renderer& renderer_;
    std::map<std::string, TextureHandle, std::less<>> textures_;
};

}  // namespace sc
