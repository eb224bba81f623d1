/*
 * Plays one-shot sounds on a growing pool of PlaySound voices, created as children of this
 * channel's object. PlayAudioClip takes the first voice that is not busy, or has CreateAudioSource
 * add one, and starts its PlayClip as a coroutine. Mute and volume reach the voices through two
 * static events, while isMute is kept here for voices created later. A scene load stops the
 * sounding clips but leaves the voices in the pool.
 */
#include "game/audio/SoundManager.h"

#include "game/audio/ChannelInstance.h"
#include "game/audio/PlaySound.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"

namespace game {

SoundManager* SoundManager::Instance() {
    return channelInstance(_instance, "SoundManager");
}

void SoundManager::resetClassState() {
    _instance.reset();
    // The events are static and outlive the channel object, so their subscribers are dropped along
    // with the reference.
    SetVolumeEvent.clear();
    MuteEvent.clear();
}

void SoundManager::Reflect(sc::TypeBuilder<SoundManager>& t) {
    t.field("voiceTemplate", &SoundManager::voiceTemplate)
        .field("AudioSources", &SoundManager::AudioSources)
        .field("isMute", &SoundManager::isMute)
        .op("SetVolume", &SoundManager::SetVolume);
}

void SoundManager::Awake() {
    _instance = this;
    sc::Runtime& runtime = gameObject().runtime();
    runtime.DontDestroyOnLoad(&gameObject());
    sceneLoadedHandle = runtime.sceneLoaded.add([this](const std::string&) { stopEveryVoice(); });
}

void SoundManager::OnDisable() {
    // Switching the channel off stops the voice routines, which would leave their voices busy for good.
    for (const auto& ref : AudioSources) {
        if (PlaySound* voice = ref.get()) voice->isPlayingClip = false;
    }
}

void SoundManager::OnDestroy() {
    gameObject().runtime().sceneLoaded.remove(sceneLoadedHandle);
}

void SoundManager::PlayAudioClip(const sc::Asset<sc::AudioClip>& clip, float volume,
                                 OneShotPlacement placement) {
    PlayAudioClip(clip.value, volume, placement);
}

void SoundManager::PlayAudioClip(const std::shared_ptr<sc::AudioClip>& clip, float volume,
                                 OneShotPlacement placement) {
    if (!clip) return;
    PlaySound* voice = nullptr;
    for (const auto& ref : AudioSources) {
        PlaySound* candidate = ref.get();
        // A voice that is gone or being destroyed is passed over; its slot stays in the pool.
        if (candidate && !candidate->isDestroying() && !candidate->isPlayingClip) {
            voice = candidate;
            break;
        }
    }
    if (!voice) {
        sc::log::info("SoundManager: every voice is busy, creating voice " +
                      std::to_string(AudioSources.size() + 1));
        voice = CreateAudioSource();
    }
    // The routine runs on the channel's object, so it outlives the scene that asked for the sound.
    StartCoroutine(voice->PlayClip(clip, volume, placement));
}

PlaySound* SoundManager::CreateAudioSource() {
    sc::Runtime& runtime = gameObject().runtime();
    sc::SceneObject* object = nullptr;
    if (voiceTemplate) object = runtime.Instantiate(voiceTemplate, &gameObject());
    // Serves both cases: no template set, or no object obtained from it.
    if (!object) object = runtime.createObject("AudioSource", &gameObject());
    auto* source = object->GetComponent<sc::AudioSource>();
    // The source is in place before the voice is added, so PlaySound::Awake can find it instead of
    // adding its own.
    if (!source) source = object->AddComponent<sc::AudioSource>();
    auto* voice = object->GetComponent<PlaySound>();
    if (!voice) voice = object->AddComponent<PlaySound>();
    // A new voice has missed earlier mute events, so it copies the current state; otherwise a
    // voice created while muted would be heard.
    source->mute = isMute;
    source->volume = 1;
    AudioSources.emplace_back(voice);
    // Counted after the append, so the first voice is named AudioSource1, matching the number in
    // the log line.
    object->setName("AudioSource" + std::to_string(AudioSources.size()));
    return voice;
}

void SoundManager::SetVolume(float percent) {
    // Voices expect 0..1, so 75 percent is published as 0.75.
    SetVolumeEvent.raise(percent * 0.01f);
}

void SoundManager::IsMute(bool value) {
    // Stored as well as raised, because the event reaches just the voices subscribed at this
    // moment.
    isMute = value;
    MuteEvent.raise(value);
}

// Stopped voices stay busy until their PlayClip waits end, so a sound requested right after a
// scene load may still add a voice.
void SoundManager::stopEveryVoice() {
    for (const auto& ref : AudioSources) {
        if (PlaySound* voice = ref.get()) voice->StopPlaying();
    }
}

}  // namespace game
