#include "game/enemies/EnemiesTypes.h"

#include "game/enemies/HitDetector.h"
#include "game/enemies/barrelController.h"
#include "game/enemies/checkCrashing.h"
#include "game/enemies/checkFallDown.h"
#include "game/enemies/cratesController.h"
#include "game/enemies/doorController.h"
#include "game/enemies/oilTanker.h"

namespace game {

void registerEnemiesTypes() {
    sc::registerComponent<cratesController>("cratesController");
    sc::registerComponent<barrelController>("barrelController");
    sc::registerComponent<doorController>("doorController");
    sc::registerComponent<oilTanker>("oilTanker");
    sc::registerComponent<HitDetector>("HitDetector");
    sc::registerComponent<checkCrashing>("checkCrashing");
    sc::registerComponent<checkFallDown>("checkFallDown");
}

}  // namespace game
