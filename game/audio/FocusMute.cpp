#include "game/audio/FocusMute.h"

#include "game/audio/BGSoundManager.h"
#include "game/audio/LoopSoundManager.h"
#include "game/audio/SETTINGUTILS.h"
#include "game/audio/SoundManager.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"

namespace game {

void FocusMute::Awake() {
    gameObject().runtime().DontDestroyOnLoad(&gameObject());
}

void FocusMute::Update() {
    // Without an input module there is no window whose focus could be lost.
    const bool away = gameObject().runtime().subsystem<sc::InputSystem>() && !sc::Input::windowFocused();
    if (away) {
        // Every frame: a scene loaded meanwhile reads the switches and would sound again.
        BGSoundManager::Instance()->IsMute(true);
        LoopSoundManager::Instance()->IsMute(true);
        SoundManager::Instance()->IsMute(true);
        wasAway_ = true;
    } else if (wasAway_) {
        wasAway_ = false;
        // Reloaded from the store: they may not have been read yet in this run.
        SETTINGUTILS::GetSaved_SoundStatus();
        SETTINGUTILS::GetSaved_MusicStatus();
    }
}

}  // namespace game
