/*
 * Turns a level number into a scene and a list entry by its parity and stores the choice in
 * gamePlayHandler's static fields.
 */
#include "game/level/LevelChoice.h"

#include "game/gameplay/gamePlayHandler.h"

namespace game {

std::string LevelChoice::themeSceneFor(int level) {
    return level % 2 != 0 ? "Theme1" : "Theme2";
}

int LevelChoice::levelFromAryFor(int level) {
    // Level 5 gives 5 / 2 = 2 and level 6 gives 6 / 2 - 1 = 2.
    return level % 2 != 0 ? level / 2 : level / 2 - 1;
}

void LevelChoice::select(int level, int truck) {
    gamePlayHandler::selectedLevelIndex = level;
    gamePlayHandler::selectedCarIndex = truck;
    gamePlayHandler::selectedLevelFromAry = levelFromAryFor(level);
}

}  // namespace game
