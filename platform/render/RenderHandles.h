#pragma once
// Names of meshes and textures registered with a Renderer. Id 0 means "none".
#include <cstdint>

namespace sc {

struct MeshHandle {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const MeshHandle&) const = default;
};

struct TextureHandle {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TextureHandle&) const = default;
};

}  // namespace sc
