#pragma once
// The squash of a button when pressed: a scale punch of (valueX, valueY) over timeValue seconds
// of real time, so it also plays on the pause screen. A new press starts a new punch.
#include "platform/core/Component.h"
#include "platform/tween/Easing.h"

namespace game {

enum class eMovementDirection { Up = 0, Down = 1, Left = 2, Right = 3 };

class ButtonAnimation : public sc::Component {
  public:
    sc::EaseType effectType = sc::EaseType::easeInQuad;  // kept for the scene; the punch has its own curve
    eMovementDirection Direction = eMovementDirection::Up;
    float valueX = -0.2f;
    float valueY = -0.2f;
    float timeValue = 0.5f;  // s

    static void Reflect(sc::TypeBuilder<ButtonAnimation>& t);

    bool pressed() const { return _pressed; }

    void OnPointerDown(const sc::PointerEvent& event) override;
    void OnPointerUp(const sc::PointerEvent& event) override;

  private:
    bool _pressed = false;
    bool mb_btnDown = false;
};

}  // namespace game
