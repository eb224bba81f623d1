#include "game/screens/ScreensTypes.h"

#include "game/screens/BackButton.h"

namespace game {

void registerScreensTypes() {
    sc::registerComponent<BackButton>("BackButton");

    sc::Registry::addStatic("BackButton.CurrentPopup", sc::Registry::fieldType<sc::Ref<sc::SceneObject>>(),
                            &BackButton::CurrentPopup);
    sc::Registry::addStatic("BackButton.CurrentlyOpenedPopups",
                            sc::Registry::fieldType<std::vector<sc::Ref<sc::SceneObject>>>(),
                            &BackButton::CurrentlyOpenedPopups);

    // Registering again (every test does) must not stack the resets up.
    static const bool resetsAdded = [] {
        sc::Registry::addReset(&BackButton::resetClassState);
        return true;
    }();
    (void)resetsAdded;
}

}  // namespace game
