/*
 * Plays one clip at full voice volume after running both settings loaders, since each loads just
 * its own half.
 */
#include "game/audio/InterfaceSound.h"

#include "game/audio/SETTINGUTILS.h"
#include "game/audio/SoundManager.h"

namespace game {

void InterfaceSound::play(const sc::Asset<sc::AudioClip>& clip) {
    if (!clip) return;
    SETTINGUTILS::GetSaved_SoundStatus();
    SETTINGUTILS::GetSaved_MusicStatus();
    SoundManager::Instance()->PlayAudioClip(clip, 1.0f);
}

}  // namespace game
