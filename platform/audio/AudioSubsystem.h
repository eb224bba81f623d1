#pragma once
// Drives the sound from the runtime's frame: opens the chosen backend and, at the end of every
// frame, moves the voices on by the frame's real time (sound does not slow with the time scale).
#include "platform/audio/AudioEngine.h"
#include "platform/core/Subsystem.h"

namespace sc {

class AudioSubsystem : public Subsystem {
  public:
    explicit AudioSubsystem(AudioBackend backend = AudioBackend::Null);
    ~AudioSubsystem() override;
    void endFrame(Runtime& runtime) override;
};

}  // namespace sc
