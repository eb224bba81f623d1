/*
 * Fades the on-screen controls as the player changes input device. Update first settles
 * pointerMode_, then moves alpha_ one step towards 1 or 0, and apply writes that value to the
 * canvas groups Awake gathered, adding a group where a control had none.
 */
#include "game/screens/TouchControls.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"

namespace game {

void TouchControls::Awake() {
    groups_.clear();
    for (const sc::Ref<sc::SceneObject>& control : controls) {
        sc::SceneObject* object = control.get();
        if (!object) continue;
        sc::CanvasGroup* group = object->GetComponent<sc::CanvasGroup>();
        groups_.push_back(group ? group : object->AddComponent<sc::CanvasGroup>());
    }
    pointerMode_ = sc::Input::lastDevice() == sc::InputDevice::Pointer;
    alpha_ = pointerMode_ ? 1.0f : 0.0f;
    apply();
}

bool TouchControls::pointerPressed() {
    for (const sc::Pointer& p : sc::Input::pointers())
        if (p.phase == sc::PointerPhase::Down) return true;
    return sc::Input::GetMouseButtonDown(1) || sc::Input::GetMouseButtonDown(2);
}

void TouchControls::Update() {
    // Pointer movement without a press matches neither branch, so pointerMode_ keeps its value.
    if (sc::Input::lastDevice() != sc::InputDevice::Pointer)
        pointerMode_ = false;
    else if (pointerPressed())
        pointerMode_ = true;
    // With fadeSeconds 0.3, a 0.03 s frame gives a step of 0.1, ten frames for a full fade; zero
    // or less switches at once.
    const float step = fadeSeconds > 0.0f ? sc::Time::unscaledDeltaTime() / fadeSeconds : 1.0f;
    alpha_ = std::clamp(alpha_ + (pointerMode_ ? step : -step), 0.0f, 1.0f);
    apply();
}

void TouchControls::apply() {
    for (const sc::Ref<sc::CanvasGroup>& group : groups_)
        if (sc::CanvasGroup* g = group.get()) g->alpha = alpha_;
}

}  // namespace game
