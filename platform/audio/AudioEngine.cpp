/*
 * Keeps one list of voices and one current output device, and carries changes from the first to
 * the second. Voice positions advance here in update(), whatever the device, so game logic sees
 * the same playback on a silent backend. The gains are stored here too, and init() hands them and
 * every voice's state to each new device. A device is in place between calls, with the Null one
 * standing in when no other can be opened.
 */
#include "platform/audio/AudioEngine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/OpenAlDevice.h"
#include "platform/core/Log.h"

namespace sc {

namespace {

struct EngineState {
    std::unique_ptr<AudioDevice> device = std::make_unique<NullAudioDevice>();
    // Not owned: attach() adds a voice's state and detach() must take it out before that state is
    // destroyed.
    std::vector<VoiceState*> voices;
    float masterGain = 1.0f;
    std::array<float, kAudioBusCount> busGains = [] {
        std::array<float, kAudioBusCount> gains{};
        gains.fill(1.0f);
        return gains;
    }();
    bool missingDeviceLogged = false;
};

// Built on the first call, so it is ready however early a voice attaches.
EngineState& state() {
    static EngineState s;
    return s;
}

void syncAll() {
    EngineState& s = state();
    for (const VoiceState* v : s.voices)
        s.device->sync(*v);
}

// Moves one voice on by `seconds` of its own clip time; true when something ended.
bool advance(VoiceState& v, double seconds) {
    bool ended = false;
    if (v.playing) {
        const double length = v.clip ? v.clip->length() : 0.0;
        v.position += seconds;
        // Without a clip the length is 0, so a playing voice ends on its next step.
        if (v.position >= length) {
            if (v.loop && length > 0.0) {
                // Keeps the overshoot so the loop stays in time: in a 2 s clip, 1.9 + 0.25 = 2.15
                // wraps to 0.15. The length test above keeps fmod from dividing by zero.
                v.position = std::fmod(v.position, length);
            } else {
                v.playing = false;
                v.ended = true;
                v.position = 0.0;
                ended = true;
            }
        }
    }
    for (OneShot& shot : v.oneShots) {
        shot.position += seconds;
        if (shot.position >= shot.clip->length()) {
            // Only marked here; update() removes it after the device has been told.
            shot.ended = true;
            ended = true;
        }
    }
    return ended;
}

}  // namespace

void AudioEngine::init(AudioBackend backend) {
    EngineState& s = state();
    // The old device must let go of every voice while it still exists, and it is closed before the
    // next one is opened.
    for (const VoiceState* v : s.voices)
        s.device->forget(*v);
    s.device.reset();
    if (backend != AudioBackend::Null) {
        std::string why;
        s.device = OpenAlDevice::open(backend == AudioBackend::Loopback, why);
        if (!s.device && !s.missingDeviceLogged) {
            log::error("no sound output (" + why + "); running silent");
            s.missingDeviceLogged = true;
        }
    }
    // Covers both a request for Null and a failed open; the other methods use the device without
    // checking it.
    if (!s.device) s.device = std::make_unique<NullAudioDevice>();
    // A new device knows nothing yet, so it gets the gains first and then the voices.
    s.device->setMasterGain(s.masterGain);
    for (int bus = 0; bus < kAudioBusCount; ++bus)
        s.device->setBusGain(static_cast<AudioBus>(bus), s.busGains[static_cast<std::size_t>(bus)]);
    syncAll();
}

void AudioEngine::shutdown() {
    init(AudioBackend::Null);
}

AudioBackend AudioEngine::backend() {
    return state().device->backend();
}

void AudioEngine::update(float dt) {
    // Written this way round so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0.0f)) return;
    EngineState& s = state();
    for (VoiceState* v : s.voices) {
        // Time is scaled to the clip's own: 0.1 s at pitch 1.5 moves 0.15 s on. A paused voice's
        // one-shots stand still too, and the device is told only when something ended.
        if (v->paused || !advance(*v, static_cast<double>(dt) * v->pitch)) continue;
        s.device->sync(*v);
        // Must follow the sync, which shows the device the one-shots that are marked as ended.
        std::erase_if(v->oneShots, [](const OneShot& shot) { return shot.ended; });
    }
}

std::vector<float> AudioEngine::renderLoopback(float seconds) {
    // Half a second gives 22050 frames, so 44100 floats for the two channels.
    const auto frames = static_cast<int>(std::lround(std::max(0.0f, seconds) * kLoopbackRate));
    std::vector<float> out(static_cast<std::size_t>(frames) * kLoopbackChannels);
    if (frames == 0 || !state().device->render(out.data(), frames)) return {};
    return out;
}

void AudioEngine::setMasterGain(float gain) {
    EngineState& s = state();
    s.masterGain = std::clamp(gain, 0.0f, 1.0f);
    s.device->setMasterGain(s.masterGain);
}

float AudioEngine::masterGain() {
    return state().masterGain;
}

void AudioEngine::setBusGain(AudioBus bus, float gain) {
    EngineState& s = state();
    const float clamped = gain >= 0.0f ? std::min(gain, kMaxBusGain) : 0.0f;  // NaN gives 0
    s.busGains[static_cast<std::size_t>(bus)] = clamped;
    s.device->setBusGain(bus, clamped);
}

float AudioEngine::busGain(AudioBus bus) {
    return state().busGains[static_cast<std::size_t>(bus)];
}

double AudioEngine::playedSeconds() {
    return state().device->playedSeconds();
}

std::size_t AudioEngine::voiceCount() {
    return state().voices.size();
}

void AudioEngine::reset() {
    // The gains go back first because shutdown() passes the stored ones to the Null device it
    // opens.
    state().masterGain = 1.0f;
    state().busGains.fill(1.0f);
    shutdown();
    state().missingDeviceLogged = false;
}

// Only lists the voice; the device first hears of it through changed() or the next init().
void AudioEngine::attach(VoiceState& voice) {
    state().voices.push_back(&voice);
}

void AudioEngine::detach(VoiceState& voice) {
    EngineState& s = state();
    s.device->forget(voice);
    std::erase(s.voices, &voice);
}

void AudioEngine::changed(const VoiceState& voice) {
    state().device->sync(voice);
}

}  // namespace sc
