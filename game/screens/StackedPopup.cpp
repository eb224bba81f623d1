/*
 * Ties a popup's active state to BackButton's record: OnEnable adds the object and OnDisable takes
 * it out. back runs the onBack calls or, with none, switches the object off, which leads to its
 * removal through OnDisable.
 */
#include "game/screens/StackedPopup.h"

#include <algorithm>

#include "game/screens/BackButton.h"

namespace game {

void StackedPopup::Reflect(sc::TypeBuilder<StackedPopup>& t) {
    t.field("onBack", &StackedPopup::onBack).op("back", &StackedPopup::back);
}

void StackedPopup::back() {
    if (onBack.empty()) {
        gameObject().SetActive(false);
        return;
    }
    for (const sc::ButtonCall& call : onBack)
        call.invoke(gameObject().path());
}

void StackedPopup::OnEnable() {
    if (BackButton* stack = BackButton::Instance()) stack->Add(&gameObject());
}

void StackedPopup::OnDisable() {
    BackButton* stack = BackButton::Instance();
    if (!stack) return;
    // Remove takes no argument, so it is used only when this popup is the current one.
    if (BackButton::CurrentPopup.get() == &gameObject()) {
        stack->Remove();
        return;
    }
    // Closed while another popup is on top: only its own entry goes.
    auto& open = BackButton::CurrentlyOpenedPopups;
    auto it = std::find_if(open.begin(), open.end(), [this](const sc::Ref<sc::SceneObject>& popup) {
        return popup.get() == &gameObject();
    });
    // An entry that is already gone is no error; nothing is erased then.
    if (it != open.end()) open.erase(it);
}

}  // namespace game
