#include "platform/render/TextureCatalog.h"

#include <map>

#include "platform/render/TextureFactory.h"

namespace sc {

namespace {

std::map<std::string, TextureCatalog::Recipe, std::less<>> builtIns() {
    const Color white = Color::white();
    return {
        {"white", [white] { return TextureFactory::solid(4, 4, white); }},
        {"beam", [white] { return TextureFactory::beam(64, 16, white); }},
        {"particle", [] { return TextureFactory::particleDot(32); }},
        {"star", [white] { return TextureFactory::star(64, white); }},
        {"rounded", [white] { return TextureFactory::roundedRect(64, 64, 16, white); }},
        {"noise",
         [white] { return TextureFactory::valueNoise(128, 128, 16, 7, Color(0.7f, 0.7f, 0.7f), white); }},
        {"stripes", [white] { return TextureFactory::stripes(64, 64, white, Color(0.6f, 0.6f, 0.6f), 16); }},
        {"gradient",
         [white] { return TextureFactory::verticalGradient(4, 64, white, Color(0.55f, 0.55f, 0.55f)); }},
    };
}

std::map<std::string, TextureCatalog::Recipe, std::less<>>& recipes() {
    static std::map<std::string, TextureCatalog::Recipe, std::less<>> table = builtIns();
    return table;
}

}  // namespace

void TextureCatalog::define(std::string name, Recipe recipe) {
    recipes()[std::move(name)] = std::move(recipe);
}

bool TextureCatalog::contains(std::string_view name) {
    return recipes().find(name) != recipes().end();
}

Bitmap TextureCatalog::paint(std::string_view name) {
    auto it = recipes().find(name);
    return it == recipes().end() ? Bitmap{} : it->second();
}

void TextureCatalog::reset() {
    recipes() = builtIns();
}

}  // namespace sc
