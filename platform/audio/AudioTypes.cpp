/*
 * Registers the bus names, the sound component and the loader that finds clips by name, and hooks
 * the clip cache and the engine into the registry's resets.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioSource.h"

namespace sc {

void registerAudioTypes() {
    // These numbers must match the values of AudioBus in AudioBus.h.
    registerEnum<AudioBus>("AudioBus",
                           {{"Music", 0}, {"Engine", 1}, {"Weapons", 2}, {"Impacts", 3}, {"Interface", 4}});
    registerComponent<AudioSource>("AudioSource");
    Registry::addAssetLoader<AudioClip>([](std::string_view name) { return AudioClips::get(name); },
                                        [](std::string_view name) { return AudioClips::known(name); });
    // Registering again (every test does) must not stack the resets up.
    static const bool resetsAdded = [] {
        Registry::addReset(&AudioClips::reset);
        Registry::addReset(&AudioEngine::reset);
        return true;
    }();
    (void)resetsAdded;
}

}  // namespace sc
