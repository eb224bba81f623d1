#pragma once
// The music and sound switches: loaded from and saved to the store (1 = on, 0 = off, absent =
// on) and applied to the three sound channels as mute states. Beside them the music and effects
// volumes (percent 0..100, absent = 100), applied to the mix's buses.
#include <string>

#include "game/progress/StoredKeys.h"

namespace game {

class SETTINGUTILS {
  public:
    // False until a screen loads them.
    static inline bool music = false;
    static inline bool sound = false;
    // Percent, 0..100. The music loader reads musicVolume, the sound loader effectsVolume.
    static inline int musicVolume = 100;
    static inline int effectsVolume = 100;

    static void GetSaved_MusicStatus();
    static void GetSaved_SoundStatus();
    static void saveMusicKey();
    static void saveSoundKey();
    // Clamp to 0..100, store and apply at once.
    static void saveMusicVolume(int percent);
    static void saveEffectsVolume(int percent);
    // Mutes the music channel unless `music`, the loop and one-shot channels unless `sound`, and
    // sets the mix to the two volumes.
    static void SetSoundStatus();

    static void resetClassState();

  private:
    static inline const std::string& musicKEY = StoredKeys::kMusic;
    static inline const std::string& soundKEY = StoredKeys::kSound;
    static inline const std::string& musicVolumeKEY = StoredKeys::kMusicVolume;
    static inline const std::string& effectsVolumeKEY = StoredKeys::kEffectsVolume;
};

}  // namespace game
