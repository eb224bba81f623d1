#pragma once
// A sound emitter on a scene object: one AudioVoice driven by the public settings below. Changes
// to the settings are heard from the end of the frame (or at once by any call below).
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioVoice.h"
#include "platform/core/Component.h"
#include "platform/core/FieldTypes.h"

namespace sc {

class AudioSource : public Component {
  public:
    Asset<AudioClip> clip;  // scene files name a built-in sound: "clip": "engine_idle"
    float volume = 1.0f;    // 0..1
    float pitch = 1.0f;     // playback speed, 0..AudioVoice::kMaxPitch
    float pan = 0.0f;       // -1 hard left .. 1 hard right
    AudioBus bus = AudioBus::Interface;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;  // plays the clip each time the component is switched on

    static void Reflect(TypeBuilder<AudioSource>& t);

    // From the start of the clip; a paused source carries on from where it was instead.
    void Play();
    // Plays `oneShot` once over whatever this source plays, at `volumeScale` times its volume.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
    void PlayOneShot(const Asset<AudioClip>& oneShot, float volumeScale = 1.0f);
    void Pause();
    void UnPause();
    // Stops the clip and every one-shot.
    void Stop();
    // True while the clip or a one-shot sounds; false while paused.
    bool isPlaying() const { return voice_.isPlaying(); }

    const AudioVoice& voice() const { return voice_; }

    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

  private:
    void apply();

    AudioVoice voice_;
};

}  // namespace sc
