/*
 * Fills the type registry through one entry point, calling the platform modules' registration
 * functions first and the game's after them. It keeps no state, so repeated calls rely on each
 * module function tolerating them, and a new module's types become known only once its function is
 * listed here.
 */
#include "game/GameTypes.h"

#include "game/audio/AudioTypes.h"
#include "game/autoplay/AutoplayTypes.h"
#include "game/enemies/EnemiesTypes.h"
#include "game/gameplay/GameplayTypes.h"
#include "game/level/LevelTypes.h"
#include "game/screens/ScreensTypes.h"
#include "game/services/ServicesTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/physics2d/Physics2DTypes.h"
#include "platform/physics3d/Physics3DTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiTypes.h"

namespace game {

void registerGameTypes() {
    sc::registerTweenTypes();
    sc::registerAudioTypes();
    sc::registerPhysics2DTypes();
    sc::registerPhysics3DTypes();
    sc::registerRenderTypes();
    sc::registerUiTypes();
    registerGameAudioTypes();
    registerGameplayTypes();
    registerScreensTypes();
    registerEnemiesTypes();
    registerLevelTypes();
    registerServicesTypes();
    registerAutoplayTypes();
}

}  // namespace game
