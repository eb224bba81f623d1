#pragma once
// The menu scene's sounds: an entry of the scene's sound table, skipped when the scene has none.
#include "game/audio/MenuSounds.h"

namespace game {

class MenuClick {
  public:
    // The button click (sound table entry 1).
    static void play() { play(MenuSounds::Button); }
    static void play(MenuSounds sound);
};

}  // namespace game
