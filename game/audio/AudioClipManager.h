#pragma once
// The scene's sound table and the facade every screen plays through: entry 0 is the music, every
// other entry a one-shot effect. One per scene, found there and never created.
#include <vector>

#include "game/audio/InGameSounds.h"
#include "game/audio/MenuSounds.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/FieldTypes.h"

namespace game {

class AudioClipManager : public sc::Component {
  public:
    // Indexed by MenuSounds or InGameSounds; may be shorter than either and hold empty entries.
    std::vector<sc::Asset<sc::AudioClip>> Sounds;

    // The facade of the loaded scene, or nullptr.
    static AudioClipManager* Instance();
    static void resetClassState();

    static void Reflect(sc::TypeBuilder<AudioClipManager>& t);

    void Play(MenuSounds menuSound);
    void Play(InGameSounds soundIndex);
    void Play(int soundIndex);
    bool canPlay(int index) const;

    void Awake() override;

  private:
    // Entry 0 goes to the music channel, the others to the one-shot channel at `volume` (0..1).
    void playEntry(int index, float volume);

    static inline sc::Ref<AudioClipManager> _instance;
};

}  // namespace game
