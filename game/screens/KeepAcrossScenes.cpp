/*
 * Registers its object with the runtime as soon as it awakes.
 */
#include "game/screens/KeepAcrossScenes.h"

#include "platform/core/Runtime.h"

namespace game {

void KeepAcrossScenes::Awake() {
    gameObject().runtime().DontDestroyOnLoad(&gameObject());
}

}  // namespace game
