#pragma once
// The scene's sound table and the facade every screen plays through: entry 0 is the music, every
// other entry a one-shot effect. One per scene, found there and never created.
#include <vector>

#include "game/audio/InGameSounds.h"
#include "game/audio/MenuSounds.h"
#include "game/audio/PlaySound.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Math.h"

namespace game {

class AudioClipManager : public sc::Component {
  public:
    // Indexed by MenuSounds or InGameSounds; may be shorter than either and hold empty entries.
    std::vector<sc::Asset<sc::AudioClip>> Sounds;
    // The shot of each weapon kind, indexed by gamePlayHandler::effectTypes; a kind without one
    // plays InGameSounds::Shoot.
    std::vector<sc::Asset<sc::AudioClip>> WeaponSounds;
    // The hum of a held beam or flame, looped on the loop channel from press to release.
    sc::Asset<sc::AudioClip> BeamLoop;

    // The facade of the loaded scene, or nullptr.
    static AudioClipManager* Instance();
    static void resetClassState();

    static void Reflect(sc::TypeBuilder<AudioClipManager>& t);

    void Play(MenuSounds menuSound);
    void Play(InGameSounds soundIndex);
    void Play(int soundIndex);
    bool canPlay(int index) const;
    // The shot of weapon kind `kind`, heard from where `muzzle` is on screen.
    void PlayWeapon(int kind, const sc::Vec3& muzzle);
    // Starts the held-beam hum heard from where `muzzle` is on screen, and stops it.
    void StartBeamLoop(const sc::Vec3& muzzle);
    static void StopBeamLoop();
    // The blast of a break of `size` (BreakSound::kSmall..kLarge) at world position `where`.
    void PlayBlast(float size, const sc::Vec3& where);

    void Awake() override;

  private:
    // Entry 0 goes to the music channel, the others to the one-shot channel at `volume` (0..1)
    // as `placement` says.
    void playEntry(int index, float volume, const OneShotPlacement& placement);

    static inline sc::Ref<AudioClipManager> _instance;
};

}  // namespace game
