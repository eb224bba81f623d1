#pragma once
// One sound emitter: a clip with volume, pitch, loop and mute, played, paused and stopped, plus
// any number of overlapping one-shots. Its state moves on with AudioEngine::update and behaves
// the same on every backend; only what is heard differs.
#include <cstddef>
#include <memory>

#include "platform/audio/AudioBus.h"
#include "platform/audio/AudioClip.h"

namespace sc {

struct VoiceState;

class AudioVoice {
  public:
    static constexpr float kMaxPitch = 3.0f;

    AudioVoice();
    ~AudioVoice();
    // A moved-from voice may only be destroyed or assigned to.
    AudioVoice(AudioVoice&&) noexcept;
    AudioVoice& operator=(AudioVoice&&) noexcept;
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    // A different clip stops the current one.
    void setClip(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioClip>& clip() const;
    void setVolume(float volume);  // clamped to 0..1; NaN gives 0
    float volume() const;
    // Playback speed, clamped to 0..kMaxPitch: 2 plays twice as fast (an octave up) and ends in
    // half the time; 0 (or NaN) holds the clip silent where it is.
    void setPitch(float pitch);
    float pitch() const;
    void setLoop(bool loop);
    bool loop() const;
    // Where the voice and its one-shots are heard: -1 hard left, 0 centre, 1 hard right
    // (clamped; NaN gives the centre).
    void setPan(float pan);
    float pan() const;
    // The bus whose gain scales this voice and its one-shots (Interface at start).
    void setBus(AudioBus bus);
    AudioBus bus() const;
    // Silent but still playing: time runs on.
    void setMute(bool mute);
    bool mute() const;

    // Plays the clip from its start, even when it is already playing; a paused clip carries on
    // from where it was instead. No clip: nothing happens.
    void play();
    // Plays `clip` once over whatever this voice is playing, at `volume` (0..1) times the voice's
    // volume and at the voice's pitch. Pause and stop apply to it too.
    void playOneShot(std::shared_ptr<AudioClip> clip, float volume = 1.0f);
    // Holds the clip and the one-shots where they are; nothing to hold: nothing happens.
    void pause();
    // Carries on after pause.
    void resume();
    // Stops the clip (back to its start) and every one-shot.
    void stop();

    // True while the clip or a one-shot is sounding (not while paused).
    bool isPlaying() const;
    bool isPaused() const;
    // Seconds into the clip.
    float time() const;
    std::size_t oneShotCount() const;

  private:
    std::unique_ptr<VoiceState> state_;
};

}  // namespace sc
