/*
 * Tracks the pointers holding a button, picks its tint from that and runs its call lists. A press
 * adds the pointer's id, its release moves the id to releasedBy_, and a click counts only if it
 * matches, so up must arrive before click.
 */
#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/core/SceneObject.h"

namespace sc {

Color Button::tint(bool highlighted) const {
    Color c = normalColor;
    if (isPressed())
        c = pressedColor;
    else if (highlighted && interactable)
        c = hoverColor;
    if (!interactable) c.a *= 0.5f;
    return c;
}

void Button::OnPointerDown(const PointerEvent& event) {
    if (!interactable) return;
    if (std::find(pressedBy_.begin(), pressedBy_.end(), event.pointerId) != pressedBy_.end()) return;
    pressedBy_.push_back(event.pointerId);
    run(onPress, "onPress");
}

// Does not look at interactable: a button made non-interactable while held still runs onRelease,
// to pair with its onPress.
void Button::OnPointerUp(const PointerEvent& event) {
    auto it = std::find(pressedBy_.begin(), pressedBy_.end(), event.pointerId);
    if (it == pressedBy_.end()) return;
    pressedBy_.erase(it);
    releasedBy_ = event.pointerId;
    run(onRelease, "onRelease");
}

void Button::OnPointerClick(const PointerEvent& event) {
    const bool eligible = releasedBy_ == event.pointerId;
    releasedBy_ = kNoPointer;
    if (eligible && interactable) run(onClick, "onClick");
}

void Button::OnDisable() {
    pressedBy_.clear();
    releasedBy_ = kNoPointer;
}

void Button::run(const std::vector<ButtonCall>& calls, const char* list) {
    if (calls.empty()) return;
    // Built before the loop, since a call may destroy the button and the path could then no longer
    // be read.
    const std::string context = gameObject().path() + " " + list;
    // A call may change this button's lists (or destroy it): walk a copy.
    const std::vector<ButtonCall> snapshot = calls;
    for (const ButtonCall& call : snapshot)
        call.invoke(context);
}

}  // namespace sc
