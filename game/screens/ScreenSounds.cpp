/*
 * Hands screen sounds to the clip manager, and silences a run through the truck if there is one,
 * otherwise by stopping the background music directly.
 */
#include "game/screens/ScreenSounds.h"

#include "game/audio/AudioClipManager.h"
#include "game/audio/BGSoundManager.h"
#include "game/gameplay/TruckController.h"

namespace game {

void ScreenSounds::play(InGameSounds sound) {
    if (AudioClipManager* clips = AudioClipManager::Instance()) clips->Play(sound);
}

void ScreenSounds::stopRun() {
    if (TruckController* truck = TruckController::Instance())
        truck->stopAllSounds();
    else
        BGSoundManager::Instance()->StopPlaying();
}

}  // namespace game
