#pragma once
// A sound output that mirrors the voices' state. Private to the audio module.
#include "platform/audio/AudioEngine.h"
#include "platform/audio/VoiceState.h"

namespace sc {

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    virtual AudioBackend backend() const = 0;
    // Makes the device's sound for this voice match its state; called after every change.
    virtual void sync(const VoiceState& voice) = 0;
    // The voice is going away: silence it and free what the device holds for it.
    virtual void forget(const VoiceState& voice) = 0;
    // Mixes the next `frames` frames as interleaved stereo; false when the device cannot.
    virtual bool render(float* out, int frames) = 0;
    // Scales everything heard by `gain` (0..1), over the voices' own volumes.
    virtual void setMasterGain(float gain) = 0;
    // Scales the voices on `bus` by `gain` (0..AudioEngine::kMaxBusGain).
    virtual void setBusGain(AudioBus bus, float gain) = 0;
    // Seconds of sound the device has put out since it opened; 0 where it cannot tell.
    virtual double playedSeconds() const = 0;
};

}  // namespace sc
