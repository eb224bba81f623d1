/*
 * At scene start, leaves a single level root active, picked by an index that gamePlayHandler
 * holds.
 */
#include "game/level/levelsController.h"

#include <string>

#include "game/gameplay/gamePlayHandler.h"
#include "platform/core/Log.h"

namespace game {

void levelsController::Reflect(sc::TypeBuilder<levelsController>& t) {
    t.field("levels", &levelsController::levels);
}

void levelsController::Start() {
    if (gamePlayHandler::directPlayInGame) return;
    const int chosen = gamePlayHandler::selectedLevelFromAry;
    sc::log::info("levelsController start selectedLevelFrmAry=" + std::to_string(chosen));
    // Every root goes off before the index is checked, so a bad index leaves none active.
    for (const auto& level : levels) {
        if (level) level->SetActive(false);
    }
    // The index counts from 0: with five roots, 0 to 4 pass, while 5, -1 or an empty slot ends in
    // the error.
    if (chosen < 0 || chosen >= static_cast<int>(levels.size()) ||
        !levels[static_cast<std::size_t>(chosen)]) {
        sc::log::error("levelsController: no level " + std::to_string(chosen) + " in this scene");
        return;
    }
    levels[static_cast<std::size_t>(chosen)]->SetActive(true);
}

}  // namespace game
