#include "game/audio/SETTINGUTILS.h"

#include "game/audio/BGSoundManager.h"
#include "game/audio/LoopSoundManager.h"
#include "game/audio/SoundManager.h"
#include "platform/storage/Prefs.h"

namespace game {

void SETTINGUTILS::GetSaved_MusicStatus() {
    if (sc::Prefs::HasKey(musicKEY)) {
        music = sc::Prefs::GetInt(musicKEY) == 1;
    } else {
        music = true;
        saveMusicKey();
    }
    SetSoundStatus();
}

void SETTINGUTILS::GetSaved_SoundStatus() {
    if (sc::Prefs::HasKey(soundKEY)) {
        sound = sc::Prefs::GetInt(soundKEY) == 1;
    } else {
        sound = true;
        saveSoundKey();
    }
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

void SETTINGUTILS::SetSoundStatus() {
    BGSoundManager::Instance()->IsMute(!music);
    LoopSoundManager::Instance()->IsMute(!sound);
    SoundManager::Instance()->IsMute(!sound);
}

void SETTINGUTILS::resetClassState() {
    music = false;
    sound = false;
}

}  // namespace game
