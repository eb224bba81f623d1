#pragma once
// The sounds the level scenes' screens make: a table entry of the scene's clip facade (skipped
// when the scene has none), and silencing the run when a result screen opens.
#include "game/audio/InGameSounds.h"

namespace game {

class ScreenSounds {
  public:
    static void play(InGameSounds sound);
    // The truck's motor loops and the music (the music alone when no truck is left).
    static void stopRun();
};

}  // namespace game
