#pragma once
// What a voice is doing, kept by the engine the same way on every backend; the sound device
// only mirrors it. Private to the audio module.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioBus.h"
#include "platform/audio/AudioClip.h"

namespace sc {

struct OneShot {
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;    // 0..1, times the voice's volume
    double position = 0.0;  // s into the clip
    std::uint64_t id = 0;   // unique within its voice
    bool ended = false;     // ran to its end this update; the device lets it finish by itself
};

struct VoiceState {
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback speed: 2 plays twice as fast, an octave up
    float pan = 0.0f;     // -1 hard left .. 1 hard right; one-shots share it
    AudioBus bus = AudioBus::Interface;
    bool loop = false;
    bool mute = false;
    bool playing = false;      // the main clip was started and has neither ended nor been stopped
    bool paused = false;       // holds the main clip and every one-shot where they are
    bool ended = false;        // the main clip ran to its end rather than being stopped
    double position = 0.0;     // s into the main clip
    std::uint32_t starts = 0;  // counts starts of the main clip; the device restarts on a change
    std::uint64_t lastShot = 0;
    std::vector<OneShot> oneShots;
};

}  // namespace sc
