/*
 * Passes straight on to the menu scene, switching screen sleep off first.
 */
#include "game/screens/LoadMenu.h"

#include "platform/core/Runtime.h"
#include "platform/display/Display.h"

namespace game {

void LoadMenu::Start() {
    sc::Display::setNeverSleep(true);
    gameObject().runtime().LoadScene("Menu_New");
}

}  // namespace game
