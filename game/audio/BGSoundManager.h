#pragma once
// The music channel: one looping audio source on an object that survives scene loads.
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/FieldTypes.h"

namespace sc {
class AudioSource;
}

namespace game {

class BGSoundManager : public sc::Component {
  public:
    // The live channel; created on an object named "BGSoundManager" when there is none.
    static BGSoundManager* Instance();
    static void resetClassState();

    static void Reflect(sc::TypeBuilder<BGSoundManager>& t);

    // Loops `audioClip` from its start, even when it is the clip already playing.
    void PlayAudioClip(const sc::Asset<sc::AudioClip>& audioClip);
    void StopPlaying();
    // percent: 0..100
    void SetVolume(float percent);
    bool IsMute() const;
    void IsMute(bool value);
    void PauseSound();
    void ResumeSound();

    sc::AudioSource* source() const;

    void Awake() override;

  private:
    static inline sc::Ref<BGSoundManager> _instance;
    sc::Ref<sc::AudioSource> audioSource;
};

}  // namespace game
