#pragma once
// The named textures scene files and game code may use. Every texture is generated (nothing is
// downloaded): a name maps to a recipe that paints the picture when a renderer first needs it.
// Built in: "white", "beam", "particle", "star", "rounded", "noise", "stripes", "gradient".
#include <functional>
#include <string>
#include <string_view>

#include "platform/render/Bitmap.h"

namespace sc {

class TextureCatalog {
  public:
    using Recipe = std::function<Bitmap()>;

    // Adds or replaces a recipe (the game adds its own at type registration).
    static void define(std::string name, Recipe recipe);
    static bool contains(std::string_view name);
    // The picture for `name`; empty when the name is unknown.
    static Bitmap paint(std::string_view name);
    // Back to the built-in recipes only (tests).
    static void reset();
};

}  // namespace sc
