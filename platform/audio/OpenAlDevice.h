#pragma once
// The sound device on OpenAL Soft: the default output or a loopback device that mixes into memory.
// Private to the audio module; the OpenAL headers stay in the .cpp file.
#include <memory>
#include <string>

#include "platform/audio/AudioDevice.h"

namespace sc {

class OpenAlDevice final : public AudioDevice {
  public:
    // nullptr, with the reason in `why`, when there is no device (or no loopback extension).
    static std::unique_ptr<AudioDevice> open(bool loopback, std::string& why);
    ~OpenAlDevice() override;

    AudioBackend backend() const override;
    void sync(const VoiceState& voice) override;
    void forget(const VoiceState& voice) override;
    bool render(float* out, int frames) override;
    void setMasterGain(float gain) override;
    void setBusGain(AudioBus bus, float gain) override;
    double playedSeconds() const override;

    struct Impl;
    explicit OpenAlDevice(std::unique_ptr<Impl> impl);

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace sc
