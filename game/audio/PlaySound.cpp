/*
 * Plays one clip on the source of its own object and keeps the busy flag that SoundManager reads
 * when it looks for a free voice. PlayClip is a coroutine: it sets the flag, starts the clip,
 * waits out its length and clears the flag. While enabled, the voice also follows the channel's
 * mute and volume events.
 */
#include "game/audio/PlaySound.h"

#include <algorithm>

#include "game/audio/SoundManager.h"
#include "platform/audio/AudioSource.h"

namespace game {

void PlaySound::Reflect(sc::TypeBuilder<PlaySound>& t) {
    t.field("isPlayingClip", &PlaySound::isPlayingClip).op("StopPlaying", &PlaySound::StopPlaying);
}

sc::AudioSource* PlaySound::source() const {
    return audioSource.get();
}

void PlaySound::Awake() {
    audioSource = GetComponent<sc::AudioSource>();
    if (!audioSource) audioSource = gameObject().AddComponent<sc::AudioSource>();
}

void PlaySound::OnEnable() {
    // Both handlers capture this, so OnDisable has to remove them before the voice goes away.
    muteHandle = SoundManager::MuteEvent.add([this](bool isMute) { HandleMuteEvent(isMute); });
    volumeHandle = SoundManager::SetVolumeEvent.add([this](float percent) { HandleSetVolumeEvent(percent); });
}

void PlaySound::OnDisable() {
    SoundManager::MuteEvent.remove(muteHandle);
    SoundManager::SetVolumeEvent.remove(volumeHandle);
    muteHandle = volumeHandle = 0;
}

sc::Routine PlaySound::PlayClip(std::shared_ptr<sc::AudioClip> audioClip, float volume,
                                OneShotPlacement placement) {
    if (!audioClip) co_return;
    const sc::Ref<PlaySound> self(this);
    // If play 1 is still waiting when play 2 starts, it wakes with serial 1 against 2 and leaves
    // the flag set.
    const std::uint64_t serial = ++playSerial;
    isPlayingClip = true;
    if (sc::AudioSource* s = audioSource.get()) {
        s->volume = volume;
        s->bus = placement.bus;
        s->pan = placement.pan;
        s->pitch = placement.pitch;
        s->PlayOneShot(audioClip);
    }
    // A 2 s clip at pitch 0.8 holds the voice for 2.5 s. The floor of 0.1 keeps a zero or negative
    // pitch from breaking the division.
    co_await sc::Wait{audioClip->length() / std::max(placement.pitch, 0.1f)};
    // Only the handle is trusted after the wait: `this` may have been destroyed meanwhile.
    if (PlaySound* voice = self.get(); voice && voice->playSerial == serial) voice->isPlayingClip = false;
}

void PlaySound::StopPlaying() {
    // The busy flag stays set until the wait in PlayClip ends.
    if (sc::AudioSource* s = audioSource.get()) s->Stop();
}

void PlaySound::HandleMuteEvent(bool isMute) {
    if (sc::AudioSource* s = audioSource.get()) s->mute = isMute;
}

void PlaySound::HandleSetVolumeEvent(float percent) {
    if (sc::AudioSource* s = audioSource.get()) s->volume = percent;
}

}  // namespace game
