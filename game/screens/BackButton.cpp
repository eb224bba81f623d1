/*
 * Keeps the list of open popups and the flag that holds back clicks for a moment after one opens.
 * Add and Remove maintain the list together with CurrentPopup, which mirrors its last entry. The
 * list, the current popup and the close event are static, while the flag belongs to the component.
 * A scene load resets them all.
 */
#include "game/screens/BackButton.h"

#include <algorithm>

#include "platform/core/Runtime.h"

namespace game {

BackButton* BackButton::Instance() {
    if (!_instance) _instance = sc::Runtime::current().FindObjectOfType<BackButton>();
    return _instance.get();
}

void BackButton::resetClassState() {
    CurrentPopup.reset();
    CurrentlyOpenedPopups.clear();
    CloseCurrentPopupEvent.clear();
    _instance.reset();
}

sc::Event<>::Handle BackButton::subscribeCloseCurrentPopup(CloseCurrentPopup callback) {
    return CloseCurrentPopupEvent.add(std::move(callback));
}

void BackButton::unsubscribeCloseCurrentPopup(sc::Event<>::Handle handle) {
    CloseCurrentPopupEvent.remove(handle);
}

void BackButton::raiseCloseCurrentPopup() {
    CloseCurrentPopupEvent.raise();
}

void BackButton::Reflect(sc::TypeBuilder<BackButton>& t) {
    t.field("canClickEscape", &BackButton::canClickEscape)
        .op("Remove", &BackButton::Remove)
        .op("makeWorkBack", &BackButton::makeWorkBack);
}

void BackButton::Awake() {
    sc::Runtime& runtime = gameObject().runtime();
    runtime.DontDestroyOnLoad(&gameObject());
    // The handler captures `this`, so OnDestroy has to remove it; otherwise a later scene load
    // would call into a destroyed component.
    sceneLoadedHandle = runtime.sceneLoaded.add([this](const std::string&) { OnSceneLoaded(); });
}

void BackButton::OnDestroy() {
    gameObject().runtime().sceneLoaded.remove(sceneLoadedHandle);
}

void BackButton::OnSceneLoaded() {
    canClickEscape = true;
    // Subscriptions last for one scene only: whoever still needs the event must subscribe again
    // after a load.
    CloseCurrentPopupEvent.clear();
    CurrentPopup.reset();
    CurrentlyOpenedPopups = {};
}

void BackButton::Add(sc::SceneObject* currentObj) {
    canClickEscape = false;
    // Dropping the pending call restarts the wait: with popups opened at 0.0 s and 0.3 s, clicks
    // return at 0.8 s, not at 0.5 s.
    CancelInvoke(&BackButton::makeWorkBack);
    Invoke(&BackButton::makeWorkBack, kBackLockSeconds);
    CurrentPopup = currentObj;
    CurrentlyOpenedPopups.emplace_back(currentObj);
}

void BackButton::Remove() {
    if (sc::SceneObject* top = CurrentPopup.get()) {
        // Only one entry is erased per call, so a popup added twice needs two calls to leave the
        // list.
        auto it = std::find_if(CurrentlyOpenedPopups.begin(), CurrentlyOpenedPopups.end(),
                               [top](const sc::Ref<sc::SceneObject>& popup) { return popup.get() == top; });
        if (it != CurrentlyOpenedPopups.end()) CurrentlyOpenedPopups.erase(it);
    }
    // A popup destroyed without Remove can never be closed, and would otherwise stay on top as none.
    std::erase_if(CurrentlyOpenedPopups, [](const sc::Ref<sc::SceneObject>& popup) { return !popup; });
    CurrentPopup.reset();
    if (!CurrentlyOpenedPopups.empty()) CurrentPopup = CurrentlyOpenedPopups.back();
}

void BackButton::makeWorkBack() {
    canClickEscape = true;
}

}  // namespace game
