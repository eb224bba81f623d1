/*
 * Holds one looping effect at a time on a single source that lives across scene loads. PlayLoop
 * replaces whatever was sounding, PauseLoop and ResumeLoop hold and continue it, and a scene load
 * stops it. Awake subscribes to the runtime's scene event and OnDestroy unsubscribes, so the two
 * must stay paired.
 */
#include "game/audio/LoopSoundManager.h"

#include "game/audio/ChannelInstance.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Runtime.h"

namespace game {

LoopSoundManager* LoopSoundManager::Instance() {
    return channelInstance(_instance, "LoopSoundManager");
}

void LoopSoundManager::resetClassState() {
    _instance.reset();
}

sc::AudioSource* LoopSoundManager::source() const {
    return audioSource.get();
}

void LoopSoundManager::Awake() {
    _instance = this;
    audioSource = GetComponent<sc::AudioSource>();
    if (!audioSource) audioSource = gameObject().AddComponent<sc::AudioSource>();
    audioSource->loop = true;
    audioSource->playOnAwake = false;
    sc::Runtime& runtime = gameObject().runtime();
    runtime.DontDestroyOnLoad(&gameObject());
    // The lambda captures this, so the handle is kept for OnDestroy; a scene load after the
    // channel is gone would otherwise call into a dead object.
    sceneLoadedHandle = runtime.sceneLoaded.add([this](const std::string&) { StopLoop(); });
}

void LoopSoundManager::OnDestroy() {
    gameObject().runtime().sceneLoaded.remove(sceneLoadedHandle);
}

void LoopSoundManager::PlayLoop(const sc::Asset<sc::AudioClip>& clip, sc::AudioBus bus, float volume,
                                float pan) {
    sc::AudioSource* source = audioSource.get();
    if (!source) return;
    // Stopping comes before the empty-clip check, so the old loop ends in either case.
    source->Stop();
    if (!clip) return;
    source->clip = clip;
    source->bus = bus;
    source->volume = volume;
    source->pan = pan;
    source->Play();
}

void LoopSoundManager::StopLoop() {
    if (sc::AudioSource* source = audioSource.get()) source->Stop();
}

void LoopSoundManager::PauseLoop() {
    if (sc::AudioSource* source = audioSource.get()) source->Pause();
}

void LoopSoundManager::ResumeLoop() {
    // Limited to a paused voice, so a resume with no held loop starts nothing.
    if (sc::AudioSource* source = audioSource.get(); source && source->voice().isPaused()) source->UnPause();
}

bool LoopSoundManager::IsMute() const {
    const sc::AudioSource* source = audioSource.get();
    return source && source->mute;
}

void LoopSoundManager::IsMute(bool value) {
    if (sc::AudioSource* source = audioSource.get()) source->mute = value;
}

}  // namespace game
