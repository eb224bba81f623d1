#pragma once
// Which of the level controller's templates each weapon kind shoots with: one row per kind, in
// the order of gamePlayHandler::effectTypes.
#include "game/gameplay/gamePlayHandler.h"

namespace game {

struct WeaponKindTemplates {
    sc::TemplateRef gamePlayHandler::*projectile;
    sc::TemplateRef gamePlayHandler::*muzzle;  // nullptr: the kind shows no muzzle flash
    sc::TemplateRef gamePlayHandler::*impact;
};

const WeaponKindTemplates& weaponKindTemplates(gamePlayHandler::effectTypes kind);

}  // namespace game
