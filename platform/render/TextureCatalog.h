#pragma once
// The named textures scene files and game code may use. Every texture is generated (nothing is
// downloaded): a name maps to a recipe that paints the picture when a renderer first needs it.
// Built in: "white", "beam", "particle", "star", "rounded", "noise", "stripes", "gradient",
// "lock" (a padlock icon) and "roundedPlain". "rounded" (with a rim and a soft shadow) and "roundedPlain"
// (the flat shape, for bar fills and chips) are drawn nine-sliced in the UI so their corners stay round at
// any size.
#include <functional>
#include <string>
#include <string_view>

#include "platform/render/Bitmap.h"
#include "platform/render/UiSlice.h"

namespace sc {

class TextureCatalog {
  public:
    using Recipe = std::function<Bitmap()>;

    // Adds or replaces a recipe (the game adds its own at type registration).
    static void define(std::string name, Recipe recipe, UiSlice slice = {});
    static bool contains(std::string_view name);
    // The picture for `name`; empty when the name is unknown.
    static Bitmap paint(std::string_view name);
    // How the UI cuts `name` into nine pieces; none (not sliced) for most textures.
    static UiSlice slice(std::string_view name);
    // Back to the built-in recipes only (tests).
    static void reset();
};

}  // namespace sc
