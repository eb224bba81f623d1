#pragma once
// The level loader of a theme scene: of the five level roots in `levels` it switches on the one
// chosen for this run (gamePlayHandler::selectedLevelFromAry) and switches off the others. A theme
// scene started directly (gamePlayHandler::directPlayInGame) keeps its levels as authored.
#include <vector>

#include "platform/core/Component.h"

namespace game {

class levelsController : public sc::Component {
  public:
    std::vector<sc::Ref<sc::SceneObject>> levels;  // in level order within the theme

    static void Reflect(sc::TypeBuilder<levelsController>& t);

    void Start() override;
};

}  // namespace game
