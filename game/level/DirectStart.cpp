/*
 * Replaces the menu path for a level launch in two stages around the scene load. prepare records
 * the choice and creates the managers, the caller loads the returned scene, and checkLoaded then
 * inspects it. Both stages rely on the static run state of gamePlayHandler.
 */
#include "game/level/DirectStart.h"

#include "game/gameplay/gamePlayHandler.h"
#include "game/level/LevelChoice.h"
#include "game/level/levelsController.h"
#include "platform/core/Runtime.h"

namespace game {

const std::vector<std::string>& DirectStart::persistentManagers() {
    static const std::vector<std::string> names{"managers/AdManager", "managers/SoundChannels"};
    return names;
}

std::string DirectStart::prepare(sc::Runtime& runtime, int level, int truck) {
    LevelChoice::select(level, truck);
    for (const std::string& name : persistentManagers()) {
        sc::TemplateRef templ{runtime.content().loadTemplate(name)};
        runtime.Instantiate(templ);
    }
    return LevelChoice::themeSceneFor(level);
}

std::string DirectStart::checkLoaded(sc::Runtime& runtime, int level) {
    const std::string scene = LevelChoice::themeSceneFor(level);
    if (!runtime.FindObjectOfType<gamePlayHandler>()) return scene + " has no level controller";
    const levelsController* loader = runtime.FindObjectOfType<levelsController>();
    // prepare stored this entry, so it must have run for the same level. Level 7 needs entry 3 of
    // Theme1: a list of three, or an empty fourth slot, gives the message.
    const int entry = gamePlayHandler::selectedLevelFromAry;
    if (!loader || entry >= static_cast<int>(loader->levels.size()) ||
        !loader->levels[static_cast<std::size_t>(entry)])
        return "level " + std::to_string(level) + " is not in " + scene + " yet (entry " +
               std::to_string(entry) + " of its level list)";
    return {};
}

}  // namespace game
