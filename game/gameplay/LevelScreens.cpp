/*
 * Opens the first screen of the wanted kind among the loaded objects; a second one of the same
 * kind stays untouched.
 */
#include "game/gameplay/LevelScreens.h"

#include <vector>

#include "platform/core/Runtime.h"

namespace game {

bool openLevelScreen(LevelScreenKind kind) {
    if (!sc::Runtime::exists()) return false;
    std::vector<LevelScreen*> screens;
    sc::Runtime::current().FindObjectsOfType(screens, true);
    for (LevelScreen* screen : screens) {
        if (screen->levelScreenKind() != kind) continue;
        screen->Open();
        return true;
    }
    return false;
}

}  // namespace game
