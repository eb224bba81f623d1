/*
 * Plays the engine's voices through OpenAL, on the default output or on a loopback device that is
 * rendered on request. The caller owns the VoiceState objects; sync() compares each with a
 * VoiceMirror of what OpenAL was last told and sends the differences. A voice has one source for
 * its main clip, made on first play, while one-shots borrow from a capped shared pool. A clip's
 * buffer may be deleted only once no source uses it, so whatever holds a bound source also holds
 * its clip. Voices are keyed by address, so forget() must come before a VoiceState is destroyed.
 */
#include "platform/audio/OpenAlDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/audio/SoundLibraryQuiet.h"
#include "platform/core/Log.h"

namespace sc {

namespace {

// Below this pitch a voice is frozen: OpenAL would hold one sample as a constant offset.
constexpr float kSilentPitch = 0.01f;
// One-shot sources beyond the voices' own; more overlapping one-shots than this are not heard.
constexpr std::size_t kMaxShotSources = 32;

// What the device knows of one playing one-shot, matched to the voice's list by id. It holds the
// clip so that the buffer outlives the playback.
struct ShotMirror {
    std::uint64_t id = 0;
    ALuint source = 0;  // 0 when the pool was exhausted: the shot is tracked but not heard
    std::shared_ptr<AudioClip> clip;
    bool paused = false;
};

// The last values sent to OpenAL for one voice. Pitch, pan and looping begin at values that no
// voice can produce, so the first sync always writes them.
struct VoiceMirror {
    ALuint source = 0;
    std::shared_ptr<AudioClip> clip;  // bound to the source; keeps the clip's buffer alive
    // Copy of the voice's start counter; a difference means that the clip was started again, even
    // if it never stopped in between.
    std::uint32_t starts = 0;
    bool active = false;  // started and not stopped by us
    bool paused = false;
    float gain = -1.0f;
    float pitch = -1.0f;
    float pan = -2.0f;  // none yet
    int looping = -1;
    std::vector<ShotMirror> shots;
};

// A one-shot that its voice counts as ended while its source may still be sounding. It belongs to
// no voice any more and waits for takeShotSource() to reuse it.
struct Draining {
    ALuint source;
    std::shared_ptr<AudioClip> clip;
};

// The weak pointer lets a clip die while its buffer is cached. It also shows when a new clip has
// been allocated at the address of a dead one.
struct BufferEntry {
    std::weak_ptr<const AudioClip> clip;
    ALuint buffer = 0;
};

ALuint newSource() {
    // Clears any earlier error, so that the check below reports only on alGenSources.
    alGetError();
    ALuint id = 0;
    alGenSources(1, &id);
    if (alGetError() != AL_NO_ERROR) return 0;
    // Game sound is not positional: every source sits on the listener at full level.
    alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(id, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(id, AL_ROLLOFF_FACTOR, 0.0f);
    // Bus gains may lift a voice above its own volume.
    alSourcef(id, AL_MAX_GAIN, AudioEngine::kMaxBusGain);
    return id;
}

ALint sourceState(ALuint source) {
    // If the query fails the source counts as stopped, which makes it available for reuse.
    ALint st = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &st);
    return st;
}

float gainOf(const VoiceState& v, float scale, const std::array<float, kAudioBusCount>& busGains) {
    // Pitch is clamped to kSilentPitch before it reaches OpenAL, so a nearly stopped voice goes on
    // running very slowly; zero gain is what makes it silent.
    if (v.mute || v.pitch < kSilentPitch) return 0.0f;
    // scale is 1 for the main clip and the shot's own volume for a one-shot. Volume 0.5, shot 0.8
    // and bus 0.5 give 0.2.
    return v.volume * scale * busGains[static_cast<std::size_t>(v.bus)];
}

// A mono source is heard from its direction: pan -1..1 sweeps a half circle in front of the
// listener, from hard left through the centre to hard right.
void placeSource(ALuint source, float pan) {
    // Pan times half pi is the angle. Pan 0 gives (0, 0, -1), straight ahead, and pan 1 gives (1,
    // 0, 0), hard right. The distance is always 1, so panning does not change the level.
    const float angle = pan * 1.5707964f;
    alSource3f(source, AL_POSITION, std::sin(angle), 0.0f, -std::cos(angle));
}

// Starts (or, when paused, only cues) a source at `offset` seconds.
void startSource(ALuint source, double offset, bool paused) {
    // Rewinding puts the source in the initial state, where an offset is kept until play. A paused
    // start stays in that state, which is why setPaused() also resumes from AL_INITIAL.
    alSourceRewind(source);
    if (offset > 0.0) alSourcef(source, AL_SEC_OFFSET, static_cast<float>(offset));
    if (!paused) alSourcePlay(source);
}

// Pauses or resumes a source that we started; one that already ran out stays stopped.
void setPaused(ALuint source, bool paused) {
    const ALint st = sourceState(source);
    if (paused && st == AL_PLAYING) alSourcePause(source);
    if (!paused && (st == AL_PAUSED || st == AL_INITIAL)) alSourcePlay(source);
}

}  // namespace

// Owns the OpenAL objects. A pool source is in one place at a time: idle, held by a ShotMirror, or
// draining.
struct OpenAlDevice::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;  // set for a loopback device
    std::unordered_map<const AudioClip*, BufferEntry> buffers;
    std::unordered_map<const VoiceState*, VoiceMirror> voices;
    std::vector<ALuint> idleShotSources;
    std::vector<Draining> draining;
    // Number of pool sources created so far, wherever they are now. It only grows, because pool
    // sources are reused and not deleted until shutdown.
    std::size_t shotSources = 0;
    std::array<float, kAudioBusCount> busGains = [] {
        std::array<float, kAudioBusCount> gains{};
        gains.fill(1.0f);
        return gains;
    }();
    LPALCGETINTEGER64VSOFT getInteger64 = nullptr;  // set when the device can tell its clock

    ~Impl() {
        // Order matters: OpenAL refuses to delete a buffer that is still attached to a source, so
        // sources go first, then buffers, then the context and at last the device. Shot sources
        // are gathered into the idle list to be deleted in one pass. After a failed open the lists
        // are empty and the null checks cover what was never created.
        for (auto& [state, mirror] : voices)
            release(mirror);
        for (const Draining& d : draining)
            idleShotSources.push_back(d.source);
        for (ALuint s : idleShotSources) {
            alSourceStop(s);
            alDeleteSources(1, &s);
        }
        for (auto& [clip, entry] : buffers)
            alDeleteBuffers(1, &entry.buffer);
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }

    void release(VoiceMirror& m) {
        // The main source is deleted, while shot sources go back to the pool for other voices.
        if (m.source) {
            alSourceStop(m.source);
            alDeleteSources(1, &m.source);
            m.source = 0;
        }
        for (ShotMirror& shot : m.shots)
            freeShotSource(shot.source);
        m.shots.clear();
    }

    void freeShotSource(ALuint source) {
        // Zero marks a shot that never got a source. Detaching the buffer matters, because an idle
        // source that still held it would block its deletion.
        if (!source) return;
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        idleShotSources.push_back(source);
    }

    ALuint bufferFor(const std::shared_ptr<AudioClip>& clip) {
        if (const auto it = buffers.find(clip.get()); it != buffers.end()) {
            // The address alone is not enough: a new clip may sit where a dead one was. Only if
            // the cached weak pointer still locks to this very clip is the buffer reused;
            // otherwise the stale entry is dropped.
            if (it->second.clip.lock() == clip) return it->second.buffer;
            alDeleteBuffers(1, &it->second.buffer);
            buffers.erase(it);
        }
        // No source holds a clip that has gone, so its buffer can go too.
        std::erase_if(buffers, [](const auto& kv) {
            // Runs only when a clip has to be loaded, so buffers of dead clips stay cached until
            // then.
            if (!kv.second.clip.expired()) return false;
            alDeleteBuffers(1, &kv.second.buffer);
            return true;
        });
        std::vector<std::int16_t> pcm(clip->samples().size());
        std::transform(clip->samples().begin(), clip->samples().end(), pcm.begin(), [](float s) {
            // 0.5 becomes 16384 and -1.0 becomes -32768. A full 1.0 would be 32768, one more than
            // 16 bits can hold, so it is clamped to 32767.
            return static_cast<std::int16_t>(std::clamp(std::round(s * 32768.0f), -32768.0f, 32767.0f));
        });
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->sampleRate());
        // On failure nothing is cached, so the next binding of the clip tries again. The 0
        // returned means no buffer to OpenAL, and the voice stays silent.
        if (alGetError() != AL_NO_ERROR) {
            log::error("cannot load sound clip " + clip->name() + " into OpenAL");
            alDeleteBuffers(1, &buffer);
            return 0;
        }
        buffers.emplace(clip.get(), BufferEntry{clip, buffer});
        return buffer;
    }

    ALuint takeShotSource() {
        // Sources are tried from cheapest to most audible: an idle one, a drained one that has
        // finished, a new one while under the cap, and last the oldest still ringing. The result
        // is 0 if nothing is draining and no new source can be had, for instance when voices hold
        // all 32.
        if (!idleShotSources.empty()) {
            const ALuint s = idleShotSources.back();
            idleShotSources.pop_back();
            return s;
        }
        const auto done = std::find_if(draining.begin(), draining.end(),
                                       [](const Draining& d) { return sourceState(d.source) != AL_PLAYING; });
        if (done == draining.end() && shotSources < kMaxShotSources) {
            if (const ALuint s = newSource()) {
                ++shotSources;
                return s;
            }
        }
        // Reuse a finished one-shot, or else cut off the oldest one still ringing out.
        const auto reuse = done != draining.end() ? done : draining.begin();
        if (reuse == draining.end()) return 0;
        const ALuint s = reuse->source;
        draining.erase(reuse);
        alSourceStop(s);
        alSourcei(s, AL_BUFFER, 0);
        return s;
    }

    void syncMain(const VoiceState& v, VoiceMirror& m) {
        // A voice gets its source when it first plays, so idle voices cost nothing.
        if (!m.source && v.playing) m.source = newSource();
        if (!m.source) return;
        // A buffer cannot be changed on a playing source, so it is stopped first. m.clip is
        // replaced only after the new buffer is bound, which keeps the old clip alive until its
        // source has let go of it.
        if (m.clip != v.clip) {
            alSourceStop(m.source);
            alSourcei(m.source, AL_BUFFER, v.clip ? static_cast<ALint>(bufferFor(v.clip)) : 0);
            m.clip = v.clip;
            m.active = false;
            // Any value other than v.starts would do. The counter is unsigned, so 0 - 1 wraps to
            // the largest value and still differs.
            m.starts = v.starts - 1;  // a clip already playing restarts on the new binding
        }
        const float gain = gainOf(v, 1.0f, busGains);
        // Gain, pan, pitch and looping are sent only when they change, and before the start below,
        // so that a clip never begins with old settings.
        if (gain != m.gain) alSourcef(m.source, AL_GAIN, m.gain = gain);
        if (v.pan != m.pan) placeSource(m.source, m.pan = v.pan);
        const float pitch = std::max(v.pitch, kSilentPitch);
        if (pitch != m.pitch) alSourcef(m.source, AL_PITCH, m.pitch = pitch);
        const int looping = v.loop ? AL_TRUE : AL_FALSE;
        if (looping != m.looping) alSourcei(m.source, AL_LOOPING, m.looping = looping);

        if (!v.playing) {
            // A clip that ran to its end is left to finish its last few samples.
            if (m.active && !v.ended) alSourceStop(m.source);
            m.active = false;
            m.paused = false;
            m.starts = v.starts;
        } else if (m.starts != v.starts) {
            // Starts from the voice's own position, so a voice that is already under way when it
            // gets its source joins at the right place.
            startSource(m.source, v.position, v.paused);
            m.starts = v.starts;
            m.active = true;
            m.paused = v.paused;
        } else if (m.paused != v.paused) {
            setPaused(m.source, v.paused);
            m.paused = v.paused;
        }
    }

    void syncShots(const VoiceState& v, VoiceMirror& m) {
        // One-shots that were stopped with their voice.
        std::erase_if(m.shots, [&](const ShotMirror& shot) {
            // A shot missing from the voice's list is cut at once, unlike one marked ended, which
            // may ring out. Doing this first returns its source to the pool before new shots ask
            // for one.
            const bool gone = std::none_of(v.oneShots.begin(), v.oneShots.end(),
                                           [&](const OneShot& s) { return s.id == shot.id; });
            if (gone) freeShotSource(shot.source);
            return gone;
        });
        for (const OneShot& shot : v.oneShots) {
            auto it = std::find_if(m.shots.begin(), m.shots.end(),
                                   [&](const ShotMirror& s) { return s.id == shot.id; });
            if (it == m.shots.end()) {
                // Either it drained on an earlier sync and its mirror is gone, or it ended before
                // it was ever synced. Neither should start now.
                if (shot.ended) continue;
                // The mirror is kept even without a source, so the shot is not seen as new on the
                // next sync and started halfway through.
                ShotMirror fresh{shot.id, takeShotSource(), shot.clip, v.paused};
                if (fresh.source) {
                    alSourcei(fresh.source, AL_BUFFER, static_cast<ALint>(bufferFor(shot.clip)));
                    alSourcei(fresh.source, AL_LOOPING, AL_FALSE);
                    alSourcef(fresh.source, AL_GAIN, gainOf(v, shot.volume, busGains));
                    placeSource(fresh.source, v.pan);
                    alSourcef(fresh.source, AL_PITCH, std::max(v.pitch, kSilentPitch));
                    startSource(fresh.source, shot.position, v.paused);
                }
                m.shots.push_back(std::move(fresh));
                continue;
            }
            if (shot.ended) {
                // The source is handed over still playing, together with its clip, so the buffer
                // survives until the tail is done.
                if (it->source) draining.push_back({it->source, std::move(it->clip)});
                m.shots.erase(it);
                continue;
            }
            if (!it->source) continue;
            // Shots follow the volume, pan, pitch and pause of their voice for as long as they
            // play. These values are sent on each sync without comparison.
            alSourcef(it->source, AL_GAIN, gainOf(v, shot.volume, busGains));
            placeSource(it->source, v.pan);
            alSourcef(it->source, AL_PITCH, std::max(v.pitch, kSilentPitch));
            if (it->paused != v.paused) {
                setPaused(it->source, v.paused);
                it->paused = v.paused;
            }
        }
    }
};

OpenAlDevice::OpenAlDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here because the unique_ptr needs the complete Impl to delete it.
OpenAlDevice::~OpenAlDevice() = default;

// Returns null and sets why on failure. The early returns destroy impl, which closes whatever had
// been opened by then.
std::unique_ptr<AudioDevice> OpenAlDevice::open(bool loopback, std::string& why) {
    SoundLibraryQuiet::beforeOpening();
    auto impl = std::make_unique<Impl>();
    std::vector<ALCint> attributes;
    if (loopback) {
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
            why = "OpenAL has no loopback extension";
            return nullptr;
        }
        // Loopback functions are looked up with a null device because they are needed before any
        // device exists.
        const auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        // Also marks the device as loopback: backend() and render() test this pointer.
        impl->renderSamples =
            reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        if (!openLoopback || !impl->renderSamples) {
            why = "OpenAL has no loopback functions";
            return nullptr;
        }
        impl->device = openLoopback(nullptr);
        // Plain stereo floats with no limiter or HRTF, so tests read the mix as it is.
        attributes = {ALC_FORMAT_CHANNELS_SOFT,
                      ALC_STEREO_SOFT,
                      ALC_FORMAT_TYPE_SOFT,
                      ALC_FLOAT_SOFT,
                      ALC_FREQUENCY,
                      AudioEngine::kLoopbackRate,
                      ALC_HRTF_SOFT,
                      ALC_FALSE,
                      ALC_OUTPUT_LIMITER_SOFT,
                      ALC_FALSE};
    } else {
        impl->device = alcOpenDevice(nullptr);
    }
    if (!impl->device) {
        why =
            loopback ? "OpenAL could not open a loopback device" : "OpenAL could not open the default device";
        return nullptr;
    }
    // The attribute list ends with a zero. For the default device it holds nothing else, so OpenAL
    // picks the format.
    attributes.push_back(0);
    impl->context = alcCreateContext(impl->device, attributes.data());
    // The context has to be current before any al call, including the listener settings below.
    if (!impl->context || !alcMakeContextCurrent(impl->context)) {
        why = "OpenAL could not create a context";
        return nullptr;
    }
    // Optional: without the extension the pointer stays null and playedSeconds() returns 0.
    if (alcIsExtensionPresent(impl->device, "ALC_SOFT_device_clock"))
        impl->getInteger64 =
            reinterpret_cast<LPALCGETINTEGER64VSOFT>(alcGetProcAddress(impl->device, "alcGetInteger64vSOFT"));
    alDistanceModel(AL_NONE);
    alListenerf(AL_GAIN, 1.0f);
    if (!loopback) {
        const ALCchar* name = alcGetString(impl->device, ALC_DEVICE_SPECIFIER);
        log::info(std::string("sound output: ") + (name ? name : "default device"));
    }
    return std::make_unique<OpenAlDevice>(std::move(impl));
}

AudioBackend OpenAlDevice::backend() const {
    return impl_->renderSamples ? AudioBackend::Loopback : AudioBackend::OpenAL;
}

void OpenAlDevice::sync(const VoiceState& voice) {
    // The first sync of a voice creates an empty mirror for its address.
    VoiceMirror& m = impl_->voices[&voice];
    impl_->syncMain(voice, m);
    impl_->syncShots(voice, m);
}

void OpenAlDevice::forget(const VoiceState& voice) {
    const auto it = impl_->voices.find(&voice);
    // A voice that was never synced is ignored. For a known one the main clip and current shots
    // stop at once, while shots already draining ring on.
    if (it == impl_->voices.end()) return;
    impl_->release(it->second);
    impl_->voices.erase(it);
}

void OpenAlDevice::setMasterGain(float gain) {
    // Set on the listener, so it also reaches draining shots, which no voice updates any more.
    alListenerf(AL_GAIN, gain);
}

void OpenAlDevice::setBusGain(AudioBus bus, float gain) {
    // Stored before the loop because gainOf() reads it during sync. Those syncs find their voices
    // already in the map and add none, so the iteration stays valid. Draining shots keep the gain
    // they had.
    impl_->busGains[static_cast<std::size_t>(bus)] = gain;
    for (const auto& [voice, mirror] : impl_->voices) {
        if (voice->bus == bus) sync(*voice);
    }
}

double OpenAlDevice::playedSeconds() const {
    if (!impl_->getInteger64) return 0.0;
    ALCint64SOFT nanoseconds = 0;
    impl_->getInteger64(impl_->device, ALC_DEVICE_CLOCK_SOFT, 1, &nanoseconds);
    // The device clock counts nanoseconds: 1500000000 becomes 1.5 s.
    return static_cast<double>(nanoseconds) * 1e-9;
}

bool OpenAlDevice::render(float* out, int frames) {
    if (!impl_->renderSamples) return false;
    // Loopback output is stereo float, so out must hold two values per frame: 512 frames need 1024
    // floats. Sound on such a device advances only through these calls.
    impl_->renderSamples(impl_->device, out, frames);
    return true;
}

}  // namespace sc
