/*
 * Reports the scope's switching on and off to the UiSystem's focus, and does nothing when the
 * runtime has no UiSystem; the opener is merely kept here.
 */
#include "platform/ui/FocusScope.h"

#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"

namespace sc {

Button* FocusScope::opener() const {
    return opener_.get();
}

void FocusScope::setOpener(Button* button) {
    opener_ = button;
}

void FocusScope::OnEnable() {
    if (UiSystem* ui = gameObject().runtime().subsystem<UiSystem>()) ui->focus().opened(*this);
}

void FocusScope::OnDisable() {
    if (UiSystem* ui = gameObject().runtime().subsystem<UiSystem>()) ui->focus().closed(*this);
}

}  // namespace sc
