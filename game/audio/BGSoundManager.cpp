/*
 * Plays the game's music through one looping source on the Music bus. Awake registers the object
 * as the live channel, finds or adds its source and keeps the object across scene loads. The other
 * methods work on that source and do nothing while the reference is empty. Mute and volume are
 * separate settings, so unmuting brings back the volume set before.
 */
#include "game/audio/BGSoundManager.h"

#include "game/audio/ChannelInstance.h"
#include "platform/audio/AudioSource.h"

namespace game {

BGSoundManager* BGSoundManager::Instance() {
    return channelInstance(_instance, "BGSoundManager");
}

void BGSoundManager::resetClassState() {
    _instance.reset();
}

void BGSoundManager::Reflect(sc::TypeBuilder<BGSoundManager>& t) {
    t.op("StopPlaying", &BGSoundManager::StopPlaying)
        .op("SetVolume", &BGSoundManager::SetVolume)
        .op("PauseSound", &BGSoundManager::PauseSound)
        .op("ResumeSound", &BGSoundManager::ResumeSound);
}

sc::AudioSource* BGSoundManager::source() const {
    return audioSource.get();
}

void BGSoundManager::Awake() {
    // Registered at once, so the next Instance call returns this object instead of searching the
    // scenes.
    _instance = this;
    audioSource = GetComponent<sc::AudioSource>();
    if (!audioSource) audioSource = gameObject().AddComponent<sc::AudioSource>();
    audioSource->bus = sc::AudioBus::Music;
    // 75 percent becomes a source volume of 0.75; the player's music volume acts separately,
    // through the bus gain in SoundMix.
    SetVolume(75);
    gameObject().runtime().DontDestroyOnLoad(&gameObject());
}

void BGSoundManager::PlayAudioClip(const sc::Asset<sc::AudioClip>& audioClip) {
    sc::AudioSource* source = audioSource.get();
    if (!source) return;
    // A paused source would carry on mid-clip on Play, so it is stopped as well.
    if (source->isPlaying() || source->voice().isPaused()) source->Stop();
    source->clip = audioClip;
    source->loop = true;
    source->Play();
}

void BGSoundManager::StopPlaying() {
    if (sc::AudioSource* source = audioSource.get(); source && source->isPlaying()) source->Stop();
}

void BGSoundManager::SetVolume(float percent) {
    if (sc::AudioSource* source = audioSource.get()) source->volume = percent * 0.01f;
}

bool BGSoundManager::IsMute() const {
    const sc::AudioSource* source = audioSource.get();
    return source && source->mute;
}

void BGSoundManager::IsMute(bool value) {
    if (sc::AudioSource* source = audioSource.get()) source->mute = value;
}

void BGSoundManager::PauseSound() {
    if (sc::AudioSource* source = audioSource.get()) source->Pause();
}

void BGSoundManager::ResumeSound() {
    // Play carries a paused source on mid-clip, so the music continues from where PauseSound held
    // it.
    if (sc::AudioSource* source = audioSource.get()) source->Play();
}

}  // namespace game
