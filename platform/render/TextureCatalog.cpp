/*
 * Maps texture names to functions that paint them and to the nine-slice data that goes with them.
 * The table is shared by the whole process and starts with the built-in entries; define and reset
 * change it, the other calls look names up. Nothing is painted until paint runs a recipe, and the
 * bitmap is not kept here, so a second call paints again.
 */
#include "platform/render/TextureCatalog.h"

#include <map>

#include "platform/render/TextureFactory.h"

namespace sc {

namespace {

struct Entry {
    TextureCatalog::Recipe recipe;
    UiSlice slice;
};

using Table = std::map<std::string, Entry, std::less<>>;

// Panels and buttons: 20 px of shadow, a 32 px corner round and a 4 px rim on a 112 px square,
// drawn with a 24 canvas unit corner.
constexpr int kPanelSize = 112, kPanelMargin = 20, kPanelRadius = 32, kPanelRim = 4;
constexpr float kCornerUnits = 24.0f;

// Turns pixel sizes into fractions of the side. For the built-in panel the border is (20 + 32) /
// 112 = 0.464 and the margin 20 / 112 = 0.179; the plain one is 2 * 32 + 8 = 72 px wide, giving 32
// / 72 = 0.444 and 0.
UiSlice panelSlice(int size, int margin, int radius) {
    const float side = static_cast<float>(size);
    return {static_cast<float>(margin + radius) / side, static_cast<float>(margin) / side, kCornerUnits};
}

Table builtIns() {
    const Color white = Color::white();
    return {
        {"white", {[white] { return TextureFactory::solid(4, 4, white); }, {}}},
        {"beam", {[white] { return TextureFactory::beam(64, 16, white); }, {}}},
        {"particle", {[] { return TextureFactory::particleDot(32); }, {}}},
        {"star", {[white] { return TextureFactory::star(64, white); }, {}}},
        {"rounded",
         {[] { return TextureFactory::roundedPanel(kPanelSize, kPanelRadius, kPanelMargin, kPanelRim); },
          panelSlice(kPanelSize, kPanelMargin, kPanelRadius)}},
        {"roundedPlain",
         {[] { return TextureFactory::roundedPanel(2 * kPanelRadius + 8, kPanelRadius, 0, 0); },
          panelSlice(2 * kPanelRadius + 8, 0, kPanelRadius)}},
        {"lock", {[] { return TextureFactory::padlock(96); }, {}}},
        {"noise",
         {[white] { return TextureFactory::valueNoise(128, 128, 16, 7, Color(0.7f, 0.7f, 0.7f), white); },
          {}}},
        {"stripes",
         {[white] { return TextureFactory::stripes(64, 64, white, Color(0.6f, 0.6f, 0.6f), 16); }, {}}},
        {"gradient",
         {[white] { return TextureFactory::verticalGradient(4, 64, white, Color(0.55f, 0.55f, 0.55f)); },
          {}}},
    };
}

Table& recipes() {
    // Built on the first call, so code that defines textures during static initialisation still
    // finds a ready table.
    static Table table = builtIns();
    return table;
}

}  // namespace

void TextureCatalog::define(std::string name, Recipe recipe, UiSlice slice) {
    // Replacing a name does not reach a TextureLibrary that has already looked it up: it keeps the
    // handle it stored.
    recipes()[std::move(name)] = Entry{std::move(recipe), slice};
}

bool TextureCatalog::contains(std::string_view name) {
    return recipes().find(name) != recipes().end();
}

Bitmap TextureCatalog::paint(std::string_view name) {
    auto it = recipes().find(name);
    return it == recipes().end() ? Bitmap{} : it->second.recipe();
}

UiSlice TextureCatalog::slice(std::string_view name) {
    auto it = recipes().find(name);
    return it == recipes().end() ? UiSlice{} : it->second.slice;
}

void TextureCatalog::reset() {
    recipes() = builtIns();
}

}  // namespace sc
