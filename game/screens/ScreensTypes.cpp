#include "game/screens/ScreensTypes.h"

#include "game/screens/BackButton.h"
#include "game/screens/LevelComplete.h"
#include "game/screens/LevelFail.h"
#include "game/screens/crashPage.h"
#include "game/screens/pausePanel.h"
#include "game/screens/settingsPage.h"

namespace game {

void registerScreensTypes() {
    sc::registerComponent<BackButton>("BackButton");
    sc::registerComponent<LevelComplete>("LevelComplete");
    sc::registerComponent<LevelFail>("LevelFail");
    sc::registerComponent<crashPage>("crashPage");
    sc::registerComponent<pausePanel>("pausePanel");
    sc::registerComponent<settingsPage>("settingsPage");

    sc::Registry::addStatic("BackButton.CurrentPopup", sc::Registry::fieldType<sc::Ref<sc::SceneObject>>(),
                            &BackButton::CurrentPopup);
    sc::Registry::addStatic("BackButton.CurrentlyOpenedPopups",
                            sc::Registry::fieldType<std::vector<sc::Ref<sc::SceneObject>>>(),
                            &BackButton::CurrentlyOpenedPopups);

    // Registering again (every test does) must not stack the resets up.
    static const bool resetsAdded = [] {
        sc::Registry::addReset(&BackButton::resetClassState);
        sc::Registry::addReset(&LevelComplete::resetClassState);
        sc::Registry::addReset(&LevelFail::resetClassState);
        sc::Registry::addReset(&crashPage::resetClassState);
        sc::Registry::addReset(&pausePanel::resetClassState);
        sc::Registry::addReset(&settingsPage::resetClassState);
        return true;
    }();
    (void)resetsAdded;
}

}  // namespace game
