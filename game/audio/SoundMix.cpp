#include "game/audio/SoundMix.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioEngine.h"

namespace game {

float SoundMix::levelDb(sc::AudioBus bus) {
    // The clips peak at -3 dBFS. In a level the music plays at 30 % of its channel (about
    // -32 dBFS RMS as heard), so the engine bed goes well under it and the short hits over it,
    // which puts the effects about 4 dB over the music; a blast, a volley and the music together
    // stay below full scale. Clicks stay low enough to sit on the menu's full-volume music.
    switch (bus) {
        case sc::AudioBus::Music:
            return 0.0f;
        case sc::AudioBus::Engine:
            return -17.0f;
        case sc::AudioBus::Weapons:
            return -10.0f;
        case sc::AudioBus::Impacts:
            return -6.0f;
        case sc::AudioBus::Interface:
            return -10.0f;
    }
    return 0.0f;
}

void SoundMix::apply(int musicPercent, int effectsPercent) {
    const auto scale = [](int percent) { return static_cast<float>(std::clamp(percent, 0, 100)) * 0.01f; };
    for (int i = 0; i < sc::kAudioBusCount; ++i) {
        const auto bus = static_cast<sc::AudioBus>(i);
        const float volume = bus == sc::AudioBus::Music ? scale(musicPercent) : scale(effectsPercent);
        sc::AudioEngine::setBusGain(bus, std::pow(10.0f, levelDb(bus) / 20.0f) * volume);
    }
}

}  // namespace game
