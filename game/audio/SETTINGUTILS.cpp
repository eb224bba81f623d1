/*
 * Keeps the two switches and two volumes in step with the store and with what is heard. Each
 * loader or saver updates its own values and ends in SetSoundStatus, which pushes all four to the
 * channels and the mix. Values not loaded yet are pushed as they stand, so a caller that needs
 * both halves right runs both loaders.
 */
#include "game/audio/SETTINGUTILS.h"

#include <algorithm>

#include "game/audio/BGSoundManager.h"
#include "game/audio/LoopSoundManager.h"
#include "game/audio/SoundManager.h"
#include "game/audio/SoundMix.h"
#include "platform/storage/Prefs.h"

namespace game {

namespace {
// A stored volume, 100 when absent; a value out of range (a hand-edited store) is held to 0..100.
int storedVolume(const std::string& key) {
    return sc::Prefs::HasKey(key) ? std::clamp(sc::Prefs::GetInt(key, 100), 0, 100) : 100;
}
}  // namespace

void SETTINGUTILS::GetSaved_MusicStatus() {
    if (sc::Prefs::HasKey(musicKEY)) {
        // A stored 1 means on; 0 or another number loads as off.
        music = sc::Prefs::GetInt(musicKEY) == 1;
    } else {
        music = true;
        // Stores the default so the key exists next time. This already applies the settings, but
        // with the old musicVolume; the call at the end applies the loaded one.
        saveMusicKey();
    }
    musicVolume = storedVolume(musicVolumeKEY);
    SetSoundStatus();
}

void SETTINGUTILS::GetSaved_SoundStatus() {
    if (sc::Prefs::HasKey(soundKEY)) {
        sound = sc::Prefs::GetInt(soundKEY) == 1;
    } else {
        sound = true;
        saveSoundKey();
    }
    effectsVolume = storedVolume(effectsVolumeKEY);
    SetSoundStatus();
}

void SETTINGUTILS::saveMusicKey() {
    sc::Prefs::SetInt(musicKEY, music ? 1 : 0);
    SetSoundStatus();
}

void SETTINGUTILS::saveSoundKey() {
    sc::Prefs::SetInt(soundKEY, sound ? 1 : 0);
    SetSoundStatus();
}

void SETTINGUTILS::saveMusicVolume(int percent) {
    // Clamped before storing, so a percent of 130 is both saved and applied as 100.
    musicVolume = std::clamp(percent, 0, 100);
    sc::Prefs::SetInt(musicVolumeKEY, musicVolume);
    SetSoundStatus();
}

void SETTINGUTILS::saveEffectsVolume(int percent) {
    effectsVolume = std::clamp(percent, 0, 100);
    sc::Prefs::SetInt(effectsVolumeKEY, effectsVolume);
    SetSoundStatus();
}

void SETTINGUTILS::SetSoundStatus() {
    // Instance creates a channel that does not exist yet, so applying the settings can also bring
    // the channel objects into being.
    BGSoundManager::Instance()->IsMute(!music);
    LoopSoundManager::Instance()->IsMute(!sound);
    SoundManager::Instance()->IsMute(!sound);
    SoundMix::apply(musicVolume, effectsVolume);
}

void SETTINGUTILS::resetClassState() {
    music = false;
    sound = false;
    musicVolume = 100;
    effectsVolume = 100;
}

}  // namespace game
