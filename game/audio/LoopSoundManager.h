#pragma once
// The channel for looping effects: one looping audio source whose mute follows the sound switch.
// It hums while the truck's beams or flames are held; a scene load silences it.
#include <string>

#include "platform/audio/AudioBus.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/FieldTypes.h"

namespace sc {
class AudioSource;
}

namespace game {

class LoopSoundManager : public sc::Component {
  public:
    // The live channel; created on an object named "LoopSoundManager" when there is none.
    static LoopSoundManager* Instance();
    static void resetClassState();

    bool IsMute() const;
    void IsMute(bool value);
    // Loops `clip` from its start on `bus` at `volume` (0..1), heard from `pan` (-1..1); an
    // empty clip stops it.
    void PlayLoop(const sc::Asset<sc::AudioClip>& clip, sc::AudioBus bus, float volume, float pan);
    void StopLoop();
    // Holds the loop where it is (a paused level) and carries on.
    void PauseLoop();
    void ResumeLoop();

    sc::AudioSource* source() const;

    void Awake() override;
    void OnDestroy() override;

  private:
    static inline sc::Ref<LoopSoundManager> _instance;
    sc::Ref<sc::AudioSource> audioSource;
    sc::Event<const std::string&>::Handle sceneLoadedHandle = 0;
};

}  // namespace game
