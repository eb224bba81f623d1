#pragma once
// The table of built-in sounds: each name with the recipe that synthesises it.
#include <memory>
#include <span>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace sc {

struct ClipRecipe {
    std::string_view name;
    bool loop;  // made to repeat without a seam
    std::shared_ptr<AudioClip> (*make)();
};

class ClipRecipes {
  public:
    static std::span<const ClipRecipe> all();
    // nullptr for a name that has no recipe.
    static const ClipRecipe* find(std::string_view name);
};

}  // namespace sc
