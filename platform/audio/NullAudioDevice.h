#pragma once
// The silent device: the voices' state is all there is.
#include "platform/audio/AudioDevice.h"

namespace sc {

class NullAudioDevice final : public AudioDevice {
  public:
    AudioBackend backend() const override { return AudioBackend::Null; }
    void sync(const VoiceState&) override {}
    void forget(const VoiceState&) override {}
    bool render(float*, int) override { return false; }
    void setMasterGain(float) override {}
    void setBusGain(AudioBus, float) override {}
    double playedSeconds() const override { return 0.0; }
};

}  // namespace sc
