/*
 * Controls one sound by editing a VoiceState that AudioEngine is told about. The constructor
 * attaches that state and the destructor detaches it, so a voice's state stays attached while the
 * voice owns it. Setters return early when the value is unchanged; otherwise they store it and
 * report it through AudioEngine::changed. Nothing here moves the position forward: these methods
 * only set it back to zero.
 */
#include "platform/audio/AudioVoice.h"

#include <algorithm>

#include "platform/audio/AudioEngine.h"
#include "platform/audio/VoiceState.h"

namespace sc {

namespace {
// Like std::clamp, but a NaN (from a division by a zero speed, say) becomes the low end.
float clampOrLow(float value, float low, float high) {
    // A comparison with NaN is false, so NaN takes the low branch. With a range of 0 to 3, 5 gives
    // 3 and -1 gives 0.
    return value >= low ? std::min(value, high) : low;
}
}  // namespace

AudioVoice::AudioVoice() : state_(std::make_unique<VoiceState>()) {
    AudioEngine::attach(*state_);
}

AudioVoice::~AudioVoice() {
    // The pointer is null after a move, and then there is nothing left to detach.
    if (state_) AudioEngine::detach(*state_);
}

// Only the pointer moves: the VoiceState keeps its address, so it needs no new attach.
AudioVoice::AudioVoice(AudioVoice&&) noexcept = default;

AudioVoice& AudioVoice::operator=(AudioVoice&& other) noexcept {
    if (this != &other) {
        // The old state must leave the engine before the next line destroys it.
        if (state_) AudioEngine::detach(*state_);
        state_ = std::move(other.state_);
    }
    return *this;
}

void AudioVoice::setClip(std::shared_ptr<AudioClip> clip) {
    VoiceState& v = *state_;
    // Setting the same clip again must not interrupt it. A different clip leaves the paused flag
    // and the one-shots as they are.
    if (clip == v.clip) return;
    v.clip = std::move(clip);
    v.playing = false;
    v.ended = false;
    v.position = 0.0;
    AudioEngine::changed(v);
}

const std::shared_ptr<AudioClip>& AudioVoice::clip() const {
    return state_->clip;
}

void AudioVoice::setVolume(float volume) {
    volume = clampOrLow(volume, 0.0f, 1.0f);
    if (volume == state_->volume) return;
    state_->volume = volume;
    AudioEngine::changed(*state_);
}

float AudioVoice::volume() const {
    return state_->volume;
}

void AudioVoice::setPitch(float pitch) {
    pitch = clampOrLow(pitch, 0.0f, kMaxPitch);
    if (pitch == state_->pitch) return;
    state_->pitch = pitch;
    AudioEngine::changed(*state_);
}

float AudioVoice::pitch() const {
    return state_->pitch;
}

void AudioVoice::setPan(float pan) {
    // NaN is the one value unequal to itself. It is caught here because clampOrLow would send it
    // hard left.
    pan = pan == pan ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    if (pan == state_->pan) return;
    state_->pan = pan;
    AudioEngine::changed(*state_);
}

float AudioVoice::pan() const {
    return state_->pan;
}

void AudioVoice::setBus(AudioBus bus) {
    if (bus == state_->bus) return;
    state_->bus = bus;
    AudioEngine::changed(*state_);
}

AudioBus AudioVoice::bus() const {
    return state_->bus;
}

void AudioVoice::setLoop(bool loop) {
    if (loop == state_->loop) return;
    state_->loop = loop;
    AudioEngine::changed(*state_);
}

bool AudioVoice::loop() const {
    return state_->loop;
}

void AudioVoice::setMute(bool mute) {
    if (mute == state_->mute) return;
    state_->mute = mute;
    AudioEngine::changed(*state_);
}

bool AudioVoice::mute() const {
    return state_->mute;
}

void AudioVoice::play() {
    VoiceState& v = *state_;
    if (!v.clip) return;
    // If only one-shots were paused, the clip starts from zero below, and clearing the flag
    // releases them as well.
    if (v.paused && v.playing) {
        resume();
        return;
    }
    v.playing = true;
    v.ended = false;
    v.paused = false;
    v.position = 0.0;
    // Counts fresh starts only; a resume returns before this.
    ++v.starts;
    AudioEngine::changed(v);
}

void AudioVoice::playOneShot(std::shared_ptr<AudioClip> clip, float volume) {
    if (!clip) return;
    VoiceState& v = *state_;
    // The shot number keeps rising even after stop() clears the list, so later shots do not reuse
    // earlier numbers.
    v.oneShots.push_back({std::move(clip), clampOrLow(volume, 0.0f, 1.0f), 0.0, ++v.lastShot, false});
    AudioEngine::changed(v);
}

void AudioVoice::pause() {
    VoiceState& v = *state_;
    if (!v.playing && v.oneShots.empty()) return;
    v.paused = true;
    AudioEngine::changed(v);
}

void AudioVoice::resume() {
    state_->paused = false;
    AudioEngine::changed(*state_);
}

void AudioVoice::stop() {
    VoiceState& v = *state_;
    v.playing = false;
    v.ended = false;
    v.paused = false;
    v.position = 0.0;
    v.oneShots.clear();
    AudioEngine::changed(v);
}

bool AudioVoice::isPlaying() const {
    const VoiceState& v = *state_;
    // One paused flag covers both the clip and the one-shots.
    return !v.paused && (v.playing || !v.oneShots.empty());
}

bool AudioVoice::isPaused() const {
    return state_->paused;
}

float AudioVoice::time() const {
    return static_cast<float>(state_->position);
}

std::size_t AudioVoice::oneShotCount() const {
    return state_->oneShots.size();
}

}  // namespace sc
