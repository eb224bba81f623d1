/*
 * Opens the backend on construction, returns to Null on destruction, and steps the voices by
 * unscaled time each frame.
 */
#include "platform/audio/AudioSubsystem.h"

#include "platform/core/Runtime.h"

namespace sc {

AudioSubsystem::AudioSubsystem(AudioBackend backend) {
    AudioEngine::init(backend);
}

AudioSubsystem::~AudioSubsystem() {
    AudioEngine::shutdown();
}

void AudioSubsystem::endFrame(Runtime& runtime) {
    AudioEngine::update(runtime.clock().unscaledDeltaTime);
}

}  // namespace sc
