#pragma once
// How one tween runs: its time, delay, curve, loop mode, space and what it calls at the end.
#include <functional>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/OpName.h"
#include "platform/core/Reflection.h"
#include "platform/tween/Easing.h"

namespace sc {

class Component;

enum class LoopType {
    none,      // runs once and then makes its completion call
    loop,      // jumps back to the start value after each sweep, for ever
    pingPong,  // sweeps to the end and back again, for ever
};

struct TweenParams {
    float time = 1;   // s per sweep
    float delay = 0;  // s before the first sweep (a loop waits only once)
    Ease ease = EaseType::linear;
    LoopType loop = LoopType::none;
    // Local position / rotation instead of world values. Scale tweens always work on the local
    // scale: a world scale under rotated parents is not something one can set.
    bool isLocal = false;
    // Real time: keeps running while the time scale is 0 (pause screens).
    bool ignoreTimeScale = false;

    // Completion of a tween that does not loop: the operation of this name (or member pointer),
    // called through the registry on `onCompleteTarget`, or, with no target given, on every
    // component of the tweened object that has it. Then the callback, if any.
    OpName onComplete;
    Ref<Component> onCompleteTarget;
    OpArg onCompleteArg;
    std::function<void()> onCompleteCallback;
};

}  // namespace sc
