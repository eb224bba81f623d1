#pragma once
// The channel for looping effects: one looping audio source whose mute follows the sound switch.
#include "platform/core/Component.h"

namespace sc {
class AudioSource;
}

namespace game {

class LoopSoundManager : public sc::Component {
  public:
    // The live channel; created on an object named "LoopSoundManager" when there is none.
    static LoopSoundManager* Instance();
    static void resetClassState();

    bool IsMute() const;
    void IsMute(bool value);

    sc::AudioSource* source() const;

    void Awake() override;

  private:
    static inline sc::Ref<LoopSoundManager> _instance;
    sc::Ref<sc::AudioSource> audioSource;
};

}  // namespace game
