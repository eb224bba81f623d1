/*
 * Starts one scale tween from the registered fields; they are read once, in Start, so a value has
 * to be set before then to count.
 */
#include "game/screens/ScaleObj.h"

#include "platform/tween/Tween.h"

namespace game {

void ScaleObj::Reflect(sc::TypeBuilder<ScaleObj>& t) {
    t.field("_xx", &ScaleObj::_xx)
        .field("_yy", &ScaleObj::_yy)
        .field("_time", &ScaleObj::_time)
        .field("_delay", &ScaleObj::_delay)
        .field("_easetype", &ScaleObj::_easetype)
        .field("_looptype", &ScaleObj::_looptype);
}

void ScaleObj::Start() {
    sc::Tween::ScaleFrom(gameObject(), {_xx, _yy},
                         {.time = _time, .delay = _delay, .ease = _easetype, .loop = _looptype});
}

}  // namespace game
