#pragma once
// The samples of the built-in sounds, synthesised once per process. A recipe always gives the
// same samples, so every runtime, and every clip handed out after the clip cache was reset,
// shares one block: a level's music (about 27 s, 4.8 MB) is made once, not at every load.
// With a disk folder set (the program sets its cache folder), samples made by an earlier run of
// the same synthesis code are read instead of made again (ClipDiskCache).
#include <filesystem>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipRecipes.h"

namespace sc {

class ClipStore {
  public:
    // A new clip of the recipe's sound, named after it; synthesises on the first call only.
    static std::shared_ptr<AudioClip> make(const ClipRecipe& recipe);
    // How many recipes this process holds samples of (synthesised or read from the disk folder).
    static std::size_t synthesisedCount();
    // Drops every stored block (clips still held keep theirs); the next make() synthesises again.
    static void reset();
    // Where synthesised samples are kept between runs; empty (the default): nowhere.
    static void setDiskFolder(std::filesystem::path folder);
};

}  // namespace sc
