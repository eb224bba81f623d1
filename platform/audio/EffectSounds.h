#pragma once
// Recipes for the built-in sound effects and effect loops.
#include <memory>

#include "platform/audio/AudioClip.h"

namespace sc {

class EffectSounds {
  public:
    // Loops. The drive loop is voiced at top speed; the truck lowers its pitch when slower.
    static std::shared_ptr<AudioClip> engineIdle();
    static std::shared_ptr<AudioClip> engineDrive();
    static std::shared_ptr<AudioClip> beam();
    // One-shots.
    static std::shared_ptr<AudioClip> shot();
    static std::shared_ptr<AudioClip> explosion();
    static std::shared_ptr<AudioClip> button();
    static std::shared_ptr<AudioClip> loading();
    static std::shared_ptr<AudioClip> loadingIn();
    static std::shared_ptr<AudioClip> loadingOut();
    static std::shared_ptr<AudioClip> character();
};

}  // namespace sc
