#include "game/audio/FocusMute.h"

#include "game/audio/BGSoundManager.h"
#include "game/audio/LoopSoundManager.h"
#include "game/audio/SETTINGUTILS.h"
#include "game/audio/SoundManager.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"

namespace game {

void FocusMute::Awake() {
    gameObject().runtime().DontDestroyOnLoad(&gameObject());
}

void FocusMute::Update() {
    if (sc::Input::focusLostThisFrame()) {
        BGSoundManager::Instance()->IsMute(true);
        LoopSoundManager::Instance()->IsMute(true);
        SoundManager::Instance()->IsMute(true);
    } else if (sc::Input::focusGainedThisFrame()) {
        // Reloaded from the store: they may not have been read yet in this run.
        SETTINGUTILS::GetSaved_SoundStatus();
        SETTINGUTILS::GetSaved_MusicStatus();
    }
}

}  // namespace game
