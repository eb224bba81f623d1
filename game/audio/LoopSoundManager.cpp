#include "game/audio/LoopSoundManager.h"

#include "game/audio/ChannelInstance.h"
#include "platform/audio/AudioSource.h"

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
    gameObject().runtime().DontDestroyOnLoad(&gameObject());
}

bool LoopSoundManager::IsMute() const {
    const sc::AudioSource* source = audioSource.get();
    return source && source->mute;
}

void LoopSoundManager::IsMute(bool value) {
    if (sc::AudioSource* source = audioSource.get()) source->mute = value;
}

}  // namespace game
