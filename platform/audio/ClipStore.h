#pragma once
// The samples of the built-in sounds, synthesised once per process. A recipe always gives the
// same samples, so every runtime, and every clip handed out after the clip cache was reset,
// shares one block: a level's music (about 27 s, 4.8 MB) is made once, not at every load.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipRecipes.h"

namespace sc {

class ClipStore {
  public:
    // A new clip of the recipe's sound, named after it; synthesises on the first call only.
    static std::shared_ptr<AudioClip> make(const ClipRecipe& recipe);
    // How many recipes have been synthesised in this process.
    static std::size_t synthesisedCount();
    // Drops every stored block (clips still held keep theirs); the next make() synthesises again.
    static void reset();
};

}  // namespace sc
