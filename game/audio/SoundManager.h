#pragma once
// The one-shot channel: a pool of voices that only grows, each playing one clip at a time. It
// lives on an object that survives scene loads and publishes mute and volume to its voices.
#include <memory>
#include <string>
#include <vector>

#include "game/audio/PlaySound.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/FieldTypes.h"

namespace game {

class SoundManager : public sc::Component {
  public:
    // Optional: each new voice is an instance of this template instead of a bare audio source.
    sc::TemplateRef voiceTemplate;
    // The voice pool in creation order; voices are never taken out.
    std::vector<sc::Ref<PlaySound>> AudioSources;

    // Volume 0..1 (already scaled from percent) and mute, published to every live voice.
    static inline sc::Event<float> SetVolumeEvent;
    static inline sc::Event<bool> MuteEvent;

    // The live channel; created on an object named "SoundManager" when there is none.
    static SoundManager* Instance();
    static void resetClassState();

    static void Reflect(sc::TypeBuilder<SoundManager>& t);

    // Plays the clip once on the first free voice, adding a voice when all are busy.
    // volume: 0..1. An empty clip is ignored.
    void PlayAudioClip(const sc::Asset<sc::AudioClip>& clip, float volume, OneShotPlacement placement = {});
    void PlayAudioClip(const std::shared_ptr<sc::AudioClip>& clip, float volume,
                       OneShotPlacement placement = {});
    PlaySound* CreateAudioSource();
    // percent: 0..100
    void SetVolume(float percent);
    bool IsMute() const { return isMute; }
    void IsMute(bool value);

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void stopEveryVoice();

    bool isMute = false;
    static inline sc::Ref<SoundManager> _instance;
    sc::Event<const std::string&>::Handle sceneLoadedHandle = 0;
};

}  // namespace game
