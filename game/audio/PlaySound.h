#pragma once
// One voice of the one-shot channel: the audio source on its object plays one clip at a time,
// and the voice counts as busy until the clip's length has passed on the game clock.
#include <cstdint>
#include <memory>

#include "platform/audio/AudioBus.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

namespace sc {
class AudioSource;
}

namespace game {

// How one one-shot is heard: its bus, where on the stereo stage (-1 left .. 1 right) and how fast
// (a pitch of 0.8 plays lower and rings 25 % longer).
struct OneShotPlacement {
    sc::AudioBus bus = sc::AudioBus::Interface;
    float pan = 0.0f;
    float pitch = 1.0f;
};

class PlaySound : public sc::Component {
  public:
    bool isPlayingClip = false;

    static void Reflect(sc::TypeBuilder<PlaySound>& t);

    // Plays the clip once at `volume` (0..1) and holds the voice busy for as long as it sounds.
    // The channel runs it on its own object; the voice may be gone when the wait ends.
    sc::Routine PlayClip(std::shared_ptr<sc::AudioClip> audioClip, float volume,
                         OneShotPlacement placement = {});
    void StopPlaying();
    void HandleMuteEvent(bool isMute);
    // percent: the volume 0..1, already scaled by the channel.
    void HandleSetVolumeEvent(float percent);

    sc::AudioSource* source() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    sc::Ref<sc::AudioSource> audioSource;
    sc::Event<bool>::Handle muteHandle = 0;
    sc::Event<float>::Handle volumeHandle = 0;
    // Counts plays, so a wait that ends late frees the voice only if no newer play took it over.
    std::uint64_t playSerial = 0;
};

}  // namespace game
