#include "platform/audio/ClipStore.h"

#include <map>
#include <mutex>
#include <string_view>

namespace sc {

namespace {

struct Stored {
    std::shared_ptr<const std::vector<float>> samples;
    int sampleRate = AudioClip::kDefaultSampleRate;
};

struct Store {
    std::mutex mutex;
    std::map<std::string_view, Stored> byRecipe;  // recipe names live in the static recipe table
};

Store& store() {
    static Store s;
    return s;
}

}  // namespace

std::shared_ptr<AudioClip> ClipStore::make(const ClipRecipe& recipe) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    auto it = s.byRecipe.find(recipe.name);
    if (it == s.byRecipe.end()) {
        const std::shared_ptr<AudioClip> made = recipe.make();
        it = s.byRecipe.emplace(recipe.name, Stored{made->sharedSamples(), made->sampleRate()}).first;
    }
    return std::make_shared<AudioClip>(std::string(recipe.name), it->second.samples, it->second.sampleRate);
}

std::size_t ClipStore::synthesisedCount() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    return s.byRecipe.size();
}

void ClipStore::reset() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    s.byRecipe.clear();
}

}  // namespace sc
