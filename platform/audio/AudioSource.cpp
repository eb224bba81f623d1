/*
 * Copies a component's public settings into its AudioVoice and passes the playback calls on. The
 * fields are plain data that can be written at any time, so LateUpdate() copies them again each
 * frame, and calls that start, pause or resume sound copy them first. Disabling the component
 * stops its voice.
 */
#include "platform/audio/AudioSource.h"

namespace sc {

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("pan", &AudioSource::pan)
        .field("bus", &AudioSource::bus)
        .field("loop", &AudioSource::loop)
        .field("mute", &AudioSource::mute)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .op("Play", &AudioSource::Play)
        .op("Pause", &AudioSource::Pause)
        .op("UnPause", &AudioSource::UnPause)
        .op("Stop", &AudioSource::Stop);
}

void AudioSource::apply() {
    voice_.setClip(clip.value);
    voice_.setVolume(volume);
    voice_.setPitch(pitch);
    voice_.setPan(pan);
    voice_.setBus(bus);
    voice_.setLoop(loop);
    voice_.setMute(mute);
}

void AudioSource::Play() {
    apply();
    // The settings go in first, so a clip or volume assigned just before this call already counts.
    voice_.play();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    apply();
    voice_.playOneShot(oneShot, volumeScale);
}

void AudioSource::PlayOneShot(const Asset<AudioClip>& oneShot, float volumeScale) {
    PlayOneShot(oneShot.value, volumeScale);
}

void AudioSource::Pause() {
    apply();
    voice_.pause();
}

void AudioSource::UnPause() {
    apply();
    voice_.resume();
}

void AudioSource::Stop() {
    voice_.stop();
}

void AudioSource::OnEnable() {
    apply();
    // Without a clip nothing is started, even when playOnAwake is set.
    if (playOnAwake && clip) voice_.play();
}

void AudioSource::LateUpdate() {
    apply();
}

void AudioSource::OnDisable() {
    voice_.stop();
}

}  // namespace sc
