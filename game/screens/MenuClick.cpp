/*
 * Plays menu sounds through the current AudioClipManager, if there is one.
 */
#include "game/screens/MenuClick.h"

#include "game/audio/AudioClipManager.h"

namespace game {

void MenuClick::play(MenuSounds sound) {
    if (AudioClipManager* clips = AudioClipManager::Instance()) clips->Play(sound);
}

}  // namespace game
