/*
 * Makes the screen classes known to the registry under string names. Tween and UI types and the
 * direction enum come first, then the components, then two static fields of BackButton, and last
 * the resets of class-level state. The registrations are repeated on each call, while the resets
 * are added once. A new screen class needs a line among the components, and one among the resets
 * as well if it keeps static state.
 */
#include "game/screens/ScreensTypes.h"

#include "game/screens/AwardsPage.h"
#include "game/screens/BackButton.h"
#include "game/screens/ButtonAnimation.h"
#include "game/screens/EscapeKey.h"
#include "game/screens/FPSDisplay.h"
#include "game/screens/GaragePage.h"
#include "game/screens/GhostSwitch.h"
#include "game/screens/GhostTileNotes.h"
#include "game/screens/HoverEffect.h"
#include "game/screens/KeepAcrossScenes.h"
#include "game/screens/LevelComplete.h"
#include "game/screens/LevelFail.h"
#include "game/screens/LevelSelectionHandler.h"
#include "game/screens/LoadErrorScreen.h"
#include "game/screens/LoadMenu.h"
#include "game/screens/MenuPageHandler.h"
#include "game/screens/RecordsPage.h"
#include "game/screens/ScaleObj.h"
#include "game/screens/SceneLoadFailure.h"
#include "game/screens/StackedPopup.h"
#include "game/screens/TouchControls.h"
#include "game/screens/TruckModel.h"
#include "game/screens/VolumeSliders.h"
#include "game/screens/WeaponSelection.h"
#include "game/screens/XMLMenu.h"
#include "game/screens/camMovement.h"
#include "game/screens/crashPage.h"
#include "game/screens/pausePanel.h"
#include "game/screens/settingsPage.h"
#include "game/screens/vRotateObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiTypes.h"

namespace game {

void registerScreensTypes() {
    // A field's type is looked up once, when first registered: the easing and loop enums and the
    // button call structure the effects and the popup glue hold must be known before them.
    sc::registerTweenTypes();
    sc::registerUiTypes();
    // Each pair ties a name to its number, so the list must be kept in step with the enumerators
    // of eMovementDirection.
    sc::registerEnum<eMovementDirection>("eMovementDirection",
                                         {{"Up", 0}, {"Down", 1}, {"Left", 2}, {"Right", 3}});
    // Each component is registered under exactly its class name; the string is separate from the
    // type, so renaming a class means deciding about both.
    sc::registerComponent<BackButton>("BackButton");
    sc::registerComponent<LevelComplete>("LevelComplete");
    sc::registerComponent<LevelFail>("LevelFail");
    sc::registerComponent<crashPage>("crashPage");
    sc::registerComponent<pausePanel>("pausePanel");
    sc::registerComponent<settingsPage>("settingsPage");
    sc::registerComponent<VolumeSliders>("VolumeSliders");
    sc::registerComponent<XMLMenu>("XMLMenu");
    sc::registerComponent<LoadMenu>("LoadMenu");
    sc::registerComponent<MenuPageHandler>("MenuPageHandler");
    sc::registerComponent<camMovement>("camMovement");
    sc::registerComponent<LevelSelectionHandler>("LevelSelectionHandler");
    sc::registerComponent<GaragePage>("GaragePage");
    sc::registerComponent<WeaponSelection>("WeaponSelection");
    sc::registerComponent<TouchControls>("TouchControls");
    sc::registerComponent<TruckModel>("TruckModel");
    // Its fields include an EaseType and a LoopType, so this line depends on registerTweenTypes
    // having run.
    sc::registerComponent<ScaleObj>("ScaleObj");
    sc::registerComponent<ButtonAnimation>("ButtonAnimation");
    sc::registerComponent<HoverEffect>("HoverEffect");
    sc::registerComponent<vRotateObject>("vRotateObject");
    sc::registerComponent<FPSDisplay>("FPSDisplay");
    sc::registerComponent<KeepAcrossScenes>("KeepAcrossScenes");
    // Its onBack field is a vector of sc::ButtonCall, the button call structure that has to be
    // known by now.
    sc::registerComponent<StackedPopup>("StackedPopup");
    sc::registerComponent<SceneLoadFailure>("SceneLoadFailure");
    sc::registerComponent<LoadErrorScreen>("LoadErrorScreen");
    sc::registerComponent<EscapeKey>("EscapeKey");
    sc::registerComponent<GhostSwitch>("GhostSwitch");
    sc::registerComponent<GhostTileNotes>("GhostTileNotes");
    sc::registerComponent<RecordsPage>("RecordsPage");
    sc::registerComponent<AwardsPage>("AwardsPage");

    // These two statics belong to the class and not to an object, so no component's fields would
    // cover them. The type given to fieldType must match the variable whose address follows it.
    sc::Registry::addStatic("BackButton.CurrentPopup", sc::Registry::fieldType<sc::Ref<sc::SceneObject>>(),
                            &BackButton::CurrentPopup);
    sc::Registry::addStatic("BackButton.CurrentlyOpenedPopups",
                            sc::Registry::fieldType<std::vector<sc::Ref<sc::SceneObject>>>(),
                            &BackButton::CurrentlyOpenedPopups);

    // Registering again (every test does) must not stack the resets up.
    static const bool resetsAdded = [] {
        // A function-local static is initialised once, so this body runs on the first call only.
        sc::Registry::addReset(&BackButton::resetClassState);
        sc::Registry::addReset(&LevelComplete::resetClassState);
        sc::Registry::addReset(&LevelFail::resetClassState);
        sc::Registry::addReset(&crashPage::resetClassState);
        sc::Registry::addReset(&pausePanel::resetClassState);
        sc::Registry::addReset(&settingsPage::resetClassState);
        // Empties the _instance that Awake filled, so that a reset leaves no reference to a page
        // from before it. RecordsPage's reset does the same.
        sc::Registry::addReset(&MenuPageHandler::resetClassState);
        sc::Registry::addReset(&camMovement::resetClassState);
        sc::Registry::addReset(&LevelSelectionHandler::resetClassState);
        sc::Registry::addReset(&GaragePage::resetClassState);
        sc::Registry::addReset(&WeaponSelection::resetClassState);
        sc::Registry::addReset(&RecordsPage::resetClassState);
        sc::Registry::addReset(&AwardsPage::resetClassState);
        // The value itself carries no meaning; the static needs one to be initialised with, and
        // the cast to void below keeps the compiler from reporting an unused variable.
        return true;
    }();
    (void)resetsAdded;
}

}  // namespace game
