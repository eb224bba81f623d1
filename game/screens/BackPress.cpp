/*
 * Tells a fresh back press from the one that opened the screen by comparing frame numbers;
 * everOpened_ keeps the initial 0 from matching a real frame 0.
 */
#include "game/screens/BackPress.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace game {

bool BackPress::down() {
    return sc::Input::GetKeyDown("escape") || sc::Input::GetActionDown("back");
}

void BackPress::opened() {
    openedInFrame_ = sc::Time::frameCount();
    everOpened_ = true;
}

bool BackPress::taken() const {
    return down() && !(everOpened_ && sc::Time::frameCount() == openedInFrame_);
}

}  // namespace game
