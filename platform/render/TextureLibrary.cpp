/*
 * Looks up renderer textures by name, painting and registering one on its first request and giving
 * it back to the renderer on destruction. The renderer must therefore outlive the library.
 */
#include "platform/render/TextureLibrary.h"

#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextureCatalog.h"

namespace sc {

TextureLibrary::~TextureLibrary() {
    for (const auto& [name, texture] : textures_) {
        if (texture) renderer_.releaseTexture(texture);
    }
}

TextureHandle TextureLibrary::handleFor(std::string_view name) {
    if (name.empty()) return {};
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    TextureHandle texture;
    const Bitmap picture = TextureCatalog::paint(name);
    if (picture.empty())
        log::error("unknown texture \"" + std::string(name) + "\" (drawn untextured)");
    else
        texture = renderer_.addTexture(picture);
    // Unknown names are stored too, with an empty handle, so the next request finds them and
    // neither paints nor logs again.
    textures_.emplace(std::string(name), texture);
    return texture;
}

TextureHandle TextureLibrary::handleFor(std::string_view name, TextureSlot& slot) {
    // The library is compared as well, because a handle from another library belongs to that one's
    // renderer.
    if (slot.library == this && slot.name == name) return slot.texture;
    slot.library = this;
    slot.name = name;
    slot.texture = handleFor(name);
    slot.slice = TextureCatalog::slice(name);
    return slot.texture;
}

}  // namespace sc
