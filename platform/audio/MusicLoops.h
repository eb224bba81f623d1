#pragma once
// Recipes for the two music loops: a calm one for the menus and a driving one for the levels.
#include <memory>

#include "platform/audio/AudioClip.h"

namespace sc {

class MusicLoops {
  public:
    // 100 bpm, eight bars of C Am F G: 19.2 s.
    static std::shared_ptr<AudioClip> menu();
    // 140 bpm, sixteen bars in A minor: about 27.4 s.
    static std::shared_ptr<AudioClip> level();
};

}  // namespace sc
