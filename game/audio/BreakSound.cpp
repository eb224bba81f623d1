/*
 * Hands a break's size and position to the scene's AudioClipManager, if there is one.
 */
#include "game/audio/BreakSound.h"

#include "game/audio/AudioClipManager.h"

namespace game {

void BreakSound::play(float size, const sc::Vec3& where) {
    if (AudioClipManager* sounds = AudioClipManager::Instance()) sounds->PlayBlast(size, where);
}

}  // namespace game
