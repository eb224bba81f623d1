#include "game/audio/AudioClipManager.h"

#include <string>

#include "game/audio/BGSoundManager.h"
#include "game/audio/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace game {

AudioClipManager* AudioClipManager::Instance() {
    if (AudioClipManager* live = _instance.get(); live && !live->isDestroying()) return live;
    _instance = sc::Runtime::current().FindObjectOfType<AudioClipManager>();
    return _instance.get();
}

void AudioClipManager::resetClassState() {
    _instance.reset();
}

void AudioClipManager::Reflect(sc::TypeBuilder<AudioClipManager>& t) {
    t.field("Sounds", &AudioClipManager::Sounds)
        .op("Play", static_cast<void (AudioClipManager::*)(int)>(&AudioClipManager::Play));
}

void AudioClipManager::Awake() {
    _instance = this;
}

void AudioClipManager::Play(MenuSounds menuSound) {
    const int index = static_cast<int>(menuSound);
    if (menuSound == MenuSounds::BG) {
        sc::log::info("play menu bg 11111");
        if (!canPlay(index)) return;
        sc::log::info("play menu bg 22222=" + Sounds[0]->name());
        playEntry(index, 1.0f);
        return;
    }
    if (!canPlay(index)) return;
    const bool transition = menuSound == MenuSounds::LoadingIn || menuSound == MenuSounds::LoadingOut;
    playEntry(index, transition ? 0.6f : 1.0f);
}

void AudioClipManager::Play(InGameSounds soundIndex) {
    const int index = static_cast<int>(soundIndex);
    if (!canPlay(index)) return;
    playEntry(index, soundIndex == InGameSounds::LevelComplete ? 0.8f : 1.0f);
}

void AudioClipManager::Play(int soundIndex) {
    if (!canPlay(soundIndex)) return;
    playEntry(soundIndex, 1.0f);
}

bool AudioClipManager::canPlay(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < Sounds.size() &&
           Sounds[static_cast<std::size_t>(index)];
}

void AudioClipManager::playEntry(int index, float volume) {
    const auto& clip = Sounds[static_cast<std::size_t>(index)];
    if (index == 0)
        BGSoundManager::Instance()->PlayAudioClip(clip);
    else
        SoundManager::Instance()->PlayAudioClip(clip, volume);
}

}  // namespace game
