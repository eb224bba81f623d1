#pragma once
// The music and sound switches: loaded from and saved to the store (1 = on, 0 = off, absent =
// on) and applied to the three sound channels as mute states.
#include <string>

#include "game/progress/StoredKeys.h"

namespace game {

class SETTINGUTILS {
  public:
    // False until a screen loads them.
    static inline bool music = false;
    static inline bool sound = false;

    static void GetSaved_MusicStatus();
    static void GetSaved_SoundStatus();
    static void saveMusicKey();
    static void saveSoundKey();
    // Mutes the music channel unless `music`, the loop and one-shot channels unless `sound`.
    static void SetSoundStatus();

    static void resetClassState();

  private:
    static inline const std::string& musicKEY = StoredKeys::kMusic;
    static inline const std::string& soundKEY = StoredKeys::kSound;
};

}  // namespace game
