/*
 * Looks for a recipe's samples first in memory, then on disk if a folder is set, and runs the
 * recipe only when both miss. One mutex guards the map and the folder.
 */
#include "platform/audio/ClipStore.h"

#include <map>
#include <mutex>
#include <string_view>

#include "platform/audio/ClipDiskCache.h"

namespace sc {

namespace {

struct Stored {
    std::shared_ptr<const std::vector<float>> samples;
    int sampleRate = AudioClip::kDefaultSampleRate;
};

struct Store {
    std::mutex mutex;
    std::map<std::string_view, Stored> byRecipe;  // recipe names live in the static recipe table
    std::filesystem::path diskFolder;
};

Stored synthesise(const ClipRecipe& recipe, const std::filesystem::path& diskFolder) {
    if (diskFolder.empty()) {
        const std::shared_ptr<AudioClip> made = recipe.make();
        return {made->sharedSamples(), made->sampleRate()};
    }
    const ClipDiskCache disk(diskFolder, ClipDiskCache::buildVersion());
    if (std::optional<CachedSamples> kept = disk.load(recipe.name)) return {kept->samples, kept->sampleRate};
    const std::shared_ptr<AudioClip> made = recipe.make();
    // The result is ignored: a failed save only means the recipe may run again in a later process.
    disk.save(recipe.name, made->samples(), made->sampleRate());
    return {made->sharedSamples(), made->sampleRate()};
}

Store& store() {
    static Store s;
    return s;
}

}  // namespace

std::shared_ptr<AudioClip> ClipStore::make(const ClipRecipe& recipe) {
    Store& s = store();
    // Held during synthesis, so two threads cannot make the same sound twice. A recipe must not
    // call back into ClipStore, as this mutex is not recursive.
    std::lock_guard lock(s.mutex);
    auto it = s.byRecipe.find(recipe.name);
    if (it == s.byRecipe.end()) {
        it = s.byRecipe.emplace(recipe.name, synthesise(recipe, s.diskFolder)).first;
    }
    // Each caller gets its own clip object over the shared samples.
    return std::make_shared<AudioClip>(std::string(recipe.name), it->second.samples, it->second.sampleRate);
}

std::size_t ClipStore::synthesisedCount() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    return s.byRecipe.size();
}

void ClipStore::setDiskFolder(std::filesystem::path folder) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    s.diskFolder = std::move(folder);
}

void ClipStore::reset() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    // The disk folder stays set, so the next make() may read a file instead of synthesising.
    s.byRecipe.clear();
}

}  // namespace sc
