#pragma once
// How a mesh, sprite or line looks, as scene files write it (registered as "Material"). The
// texture is named; the render system turns the name into a texture of its renderer.
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace sc {

struct SceneMaterial {
    Color color = Color::white();
    std::string texture;       // a TextureCatalog name; empty: untextured
    Vec2 textureOffset{0.0f};  // texture units; scrolling beams move it every frame
    Vec2 textureScale{1.0f};
    bool emissive = false;  // glows in its own colour (lines and particles: added light)
    bool unlit = false;     // colour as given, no light at all

    bool operator==(const SceneMaterial&) const = default;

    static void Reflect(TypeBuilder<SceneMaterial>& t) {
        t.field("color", &SceneMaterial::color)
            .field("texture", &SceneMaterial::texture)
            .field("textureOffset", &SceneMaterial::textureOffset)
            .field("textureScale", &SceneMaterial::textureScale)
            .field("emissive", &SceneMaterial::emissive)
            .field("unlit", &SceneMaterial::unlit);
    }
};

}  // namespace sc
