#pragma once
// The record of open popups, newest last, and a short lock on back clicks after a popup opens,
// for a device back-key handler. Popups register themselves; this class closes nothing. It
// survives scene loads and forgets the record after each one, since those popups are gone.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace game {

class BackButton : public sc::Component {
  public:
    // A callback run when the current popup is to be closed.
    using CloseCurrentPopup = sc::Event<>::Callback;

    static inline sc::Ref<sc::SceneObject> CurrentPopup;
    // Oldest first; the same popup may appear more than once.
    static inline std::vector<sc::Ref<sc::SceneObject>> CurrentlyOpenedPopups;

    // The live component, searched for in the loaded scenes while the reference is empty.
    static BackButton* Instance();
    static void resetClassState();

    static sc::Event<>::Handle subscribeCloseCurrentPopup(CloseCurrentPopup callback);
    static void unsubscribeCloseCurrentPopup(sc::Event<>::Handle handle);
    static void raiseCloseCurrentPopup();

    static void Reflect(sc::TypeBuilder<BackButton>& t);

    // True when back clicks are allowed.
    bool SetBackClick() const { return canClickEscape; }
    void SetBackClick(bool value) { canClickEscape = value; }
    // A popup has just opened: it becomes the top one and back clicks wait 0.5 s.
    void Add(sc::SceneObject* currentObj);
    // The top popup has closed: the one below (if any) becomes the top one.
    void Remove();
    void makeWorkBack();

    void Awake() override;
    void OnDestroy() override;

  private:
    static constexpr float kBackLockSeconds = 0.5f;  // game time after the latest Add

    void OnSceneLoaded();

    static inline sc::Event<> CloseCurrentPopupEvent;
    static inline sc::Ref<BackButton> _instance;
    bool canClickEscape = true;
    sc::Event<const std::string&>::Handle sceneLoadedHandle = 0;
};

}  // namespace game
