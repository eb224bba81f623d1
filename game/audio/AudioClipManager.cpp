/*
 * Turns sound requests from menus, gameplay and scene files into calls on the music, one-shot and
 * loop channels. The Play overloads, PlayWeapon and PlayBlast choose an index, volume and
 * placement, check the index with canPlay and pass it to playEntry, which picks the channel. A
 * weapon's own clip and the beam hum bypass playEntry, as they are not in Sounds. A missing clip
 * means silence, not an error.
 */
#include "game/audio/AudioClipManager.h"

#include <algorithm>
#include <string>

#include "game/ClassInstance.h"
#include "game/audio/BGSoundManager.h"
#include "game/audio/BreakSound.h"
#include "game/audio/LoopSoundManager.h"
#include "game/audio/ScreenPan.h"
#include "game/audio/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace game {

// The search covers active objects only, but one already recorded is returned even if it has since
// been switched off.
AudioClipManager* AudioClipManager::Instance() {
    return keptInstance(_instance, InstanceSearch::ActiveOnly);
}

// Run through the registry's resets, so the next Instance() searches afresh.
void AudioClipManager::resetClassState() {
    _instance.reset();
}

// The cast picks the int overload, as the bare name Play would be ambiguous among the three.
void AudioClipManager::Reflect(sc::TypeBuilder<AudioClipManager>& t) {
    t.field("Sounds", &AudioClipManager::Sounds)
        .field("WeaponSounds", &AudioClipManager::WeaponSounds)
        .field("BeamLoop", &AudioClipManager::BeamLoop)
        .op("Play", static_cast<void (AudioClipManager::*)(int)>(&AudioClipManager::Play));
}

void AudioClipManager::Awake() {
    _instance = this;
}

void AudioClipManager::Play(MenuSounds menuSound) {
    const int index = static_cast<int>(menuSound);
    if (menuSound == MenuSounds::BG) {
        sc::log::info("play menu bg 11111");
        // Must come before the log line below, which reads the name through Sounds[0]; that entry
        // may be absent or empty.
        if (!canPlay(index)) return;
        sc::log::info("play menu bg 22222=" + Sounds[0]->name());
        playEntry(index, 1.0f, {});
        return;
    }
    if (!canPlay(index)) return;
    const bool transition = menuSound == MenuSounds::LoadingIn || menuSound == MenuSounds::LoadingOut;
    playEntry(index, transition ? 0.6f : 1.0f, {});
}

void AudioClipManager::Play(InGameSounds soundIndex) {
    const int index = static_cast<int>(soundIndex);
    if (!canPlay(index)) return;
    OneShotPlacement placement;
    if (soundIndex == InGameSounds::Shoot) placement.bus = sc::AudioBus::Weapons;
    if (soundIndex == InGameSounds::CarIdle || soundIndex == InGameSounds::Accelerate)
        placement.bus = sc::AudioBus::Engine;
    if (soundIndex == InGameSounds::Blast) placement.bus = sc::AudioBus::Impacts;
    playEntry(index, soundIndex == InGameSounds::LevelComplete ? 0.8f : 1.0f, placement);
}

void AudioClipManager::Play(int soundIndex) {
    if (!canPlay(soundIndex)) return;
    playEntry(soundIndex, 1.0f, {});
}

// Both branches share the placement, so the fallback shot is also panned to the muzzle on the
// weapons bus. With neither clip present nothing plays.
void AudioClipManager::PlayWeapon(int kind, const sc::Vec3& muzzle) {
    const OneShotPlacement placement{sc::AudioBus::Weapons, ScreenPan::of(muzzle), 1.0f};
    const bool own = kind >= 0 && static_cast<std::size_t>(kind) < WeaponSounds.size() &&
                     WeaponSounds[static_cast<std::size_t>(kind)];
    if (own) {
        SoundManager::Instance()->PlayAudioClip(WeaponSounds[static_cast<std::size_t>(kind)], 1.0f,
                                                placement);
    } else if (const int shoot = static_cast<int>(InGameSounds::Shoot); canPlay(shoot)) {
        playEntry(shoot, 1.0f, placement);
    }
}

void AudioClipManager::StartBeamLoop(const sc::Vec3& muzzle) {
    // A steady hum, held under the shots: about the engine's level.
    constexpr float kHumVolume = 0.3f;
    if (BeamLoop)
        LoopSoundManager::Instance()->PlayLoop(BeamLoop, sc::AudioBus::Weapons, kHumVolume,
                                               ScreenPan::of(muzzle));
}

// Static and independent of BeamLoop, so a hum can be stopped without a facade at hand.
void AudioClipManager::StopBeamLoop() {
    LoopSoundManager::Instance()->StopLoop();
}

void AudioClipManager::PlayBlast(float size, const sc::Vec3& where) {
    const int index = static_cast<int>(InGameSounds::Blast);
    if (!canPlay(index)) return;
    // The clamped size also serves as the volume. Clamping keeps the fraction below within 0 to 1:
    // a size halfway between the limits gives 1.2 - 0.5 × 0.35 = 1.025.
    const float clamped = std::clamp(size, BreakSound::kSmall, BreakSound::kLarge);
    // A bigger blast is louder and rings lower and longer: 1.2 × speed for the smallest, 0.85 ×
    // for the largest.
    const float pitch =
        1.2f - (clamped - BreakSound::kSmall) / (BreakSound::kLarge - BreakSound::kSmall) * 0.35f;
    playEntry(index, clamped, {sc::AudioBus::Impacts, ScreenPan::of(where), pitch});
}

// The range tests come first so that the lookup never reads outside the table.
bool AudioClipManager::canPlay(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < Sounds.size() &&
           Sounds[static_cast<std::size_t>(index)];
}

// Does no range check of its own: callers must have had true from canPlay. For entry 0 the volume
// and placement are ignored.
void AudioClipManager::playEntry(int index, float volume, const OneShotPlacement& placement) {
    const auto& clip = Sounds[static_cast<std::size_t>(index)];
    if (index == 0)
        BGSoundManager::Instance()->PlayAudioClip(clip);
    else
        SoundManager::Instance()->PlayAudioClip(clip, volume, placement);
}

}  // namespace game
