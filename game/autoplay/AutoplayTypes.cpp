/*
 * Makes the driver component known to the registry as "AutoPilot".
 */
#include "game/autoplay/AutoplayTypes.h"

#include "game/autoplay/AutoPilot.h"

namespace game {

void registerAutoplayTypes() {
    sc::registerComponent<AutoPilot>("AutoPilot");
}

}  // namespace game
