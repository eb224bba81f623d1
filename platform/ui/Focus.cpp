/*
 * Looks up the current runtime's UiSystem on each call and passes the request to its
 * FocusNavigator, so no pointer is kept from one runtime to the next.
 */
#include "platform/ui/Focus.h"

#include "platform/core/Runtime.h"
#include "platform/ui/UiSystem.h"

namespace sc {

namespace {

FocusNavigator* live() {
    if (!Runtime::exists()) return nullptr;
    UiSystem* ui = Runtime::current().subsystem<UiSystem>();
    return ui ? &ui->focus() : nullptr;
}

}  // namespace

void Focus::select(Button& button) {
    if (FocusNavigator* focus = live()) focus->select(button);
}

Button* Focus::current() {
    FocusNavigator* focus = live();
    return focus ? focus->focused() : nullptr;
}

bool Focus::shown() {
    FocusNavigator* focus = live();
    return focus && focus->shown();
}

}  // namespace sc
