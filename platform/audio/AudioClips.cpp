/*
 * Hands out built-in sounds by name from a process-wide cache, making a clip from its recipe when
 * it is first asked for. Listing and checking names go to the recipes alone, so they make no
 * sound.
 */
#include "platform/audio/AudioClips.h"

#include <map>

#include "platform/audio/ClipRecipes.h"
#include "platform/audio/ClipStore.h"

namespace sc {

namespace {
// std::less<> lets find() take a string_view without building a string for each lookup.
std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& cache() {
    static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
    return clips;
}
}  // namespace

std::shared_ptr<AudioClip> AudioClips::get(std::string_view name) {
    auto& clips = cache();
    if (const auto it = clips.find(name); it != clips.end()) return it->second;
    const ClipRecipe* recipe = ClipRecipes::find(name);
    // Unknown names are not cached, so they add no entries however often they are asked for.
    if (!recipe) return nullptr;
    return clips.emplace(std::string(name), ClipStore::make(*recipe)).first->second;
}

bool AudioClips::known(std::string_view name) {
    return ClipRecipes::find(name) != nullptr;
}

std::vector<std::string> AudioClips::names() {
    std::vector<std::string> out;
    for (const ClipRecipe& r : ClipRecipes::all())
        out.emplace_back(r.name);
    return out;
}

void AudioClips::reset() {
    cache().clear();
}

}  // namespace sc
