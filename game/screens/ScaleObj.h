#pragma once
// An endless scale pulse on its object: at its first frame the object jumps to (_xx, _yy) in x
// and y and tweens back to its own scale, swinging between the two as _looptype says.
#include "platform/core/Component.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenParams.h"

namespace game {

class ScaleObj : public sc::Component {
  public:
    float _xx = 0.9f;
    float _yy = 0.9f;
    float _time = 1;   // s per sweep
    float _delay = 0;  // s before the first sweep
    sc::EaseType _easetype = sc::EaseType::linear;
    sc::LoopType _looptype = sc::LoopType::pingPong;

    static void Reflect(sc::TypeBuilder<ScaleObj>& t);

    void Start() override;
};

}  // namespace game
