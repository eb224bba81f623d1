#pragma once
// The game's mix: a level per sound bus, so that the music sits a few dB under the effects and
// nothing reaches full scale, times the player's music and effects volumes.
#include "platform/audio/AudioBus.h"

namespace game {

class SoundMix {
  public:
    // The bus's level in dB relative to the voices' own volumes.
    static float levelDb(sc::AudioBus bus);
    // Sets every bus's gain: its level times the music volume (percent, 0..100) for the music
    // bus, times the effects volume for the others.
    static void apply(int musicPercent, int effectsPercent);
};

}  // namespace game
