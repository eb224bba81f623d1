#pragma once
// Recipes for the short musical stings of the menus and result screens.
#include <memory>

#include "platform/audio/AudioClip.h"

namespace sc {

class JingleSounds {
  public:
    static std::shared_ptr<AudioClip> levelComplete();
    static std::shared_ptr<AudioClip> levelFail();
    static std::shared_ptr<AudioClip> menuIntro();
    static std::shared_ptr<AudioClip> versus();
};

}  // namespace sc
