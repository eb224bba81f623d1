/*
 * Teaches the controls of the first level one hint at a time. helpState is the hint at hand,
 * nextHelpState the one the next zone raises, and isHelpShown says that the clock is held for it.
 * Start schedules the first hint and zoneReached raises the following ones. showHelp stops the
 * clock and lifts the taught buttons into the help layer; hideHelp puts them back and restarts the
 * clock, also when Update sees the taught control used.
 */
#include "game/level/helpController.h"

#include <initializer_list>
#include <string>

#include "game/ClassInstance.h"
#include "game/gameplay/TruckController.h"
#include "game/gameplay/gamePlayHandler.h"
#include "game/level/HintTexts.h"
#include "game/progress/StoredKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

constexpr float kFirstHintDelay = 2;  // s of game time after the level's first frame
using StoredKeys::kHelpDone;

using Buttons = std::initializer_list<const sc::Ref<sc::SceneObject>*>;

// Unset references and objects without a Button are passed over, so a scene may leave a button
// out.
void setInteractable(Buttons buttons, bool on) {
    for (const auto* button : buttons) {
        if (sc::SceneObject* object = button->get()) {
            if (auto* b = object->GetComponent<sc::Button>()) b->interactable = on;
        }
    }
}

// A new parent changes only the drawing order: the buttons keep their place on screen.
void moveUnder(Buttons buttons, const sc::Ref<sc::SceneObject>& parent) {
    for (const auto* button : buttons) {
        if (sc::SceneObject* object = button->get()) object->transform().SetParent(parent.get(), true);
    }
}

void setActive(const sc::Ref<sc::SceneObject>& object, bool on) {
    if (object) object->SetActive(on);
}

}  // namespace

// Static, so it is not tied to one scene's lifetime: Awake records the newest controller and
// resetClassState clears it.
sc::Ref<helpController> helpController::instance;

helpController* helpController::Instance() {
    return recordedOrFound(instance, InstanceSearch::ActiveOnly);
}

void helpController::resetClassState() {
    instance.reset();
}

void helpController::Reflect(sc::TypeBuilder<helpController>& t) {
    using C = helpController;
    t.field("helpState", &C::helpState)
        .field("nextHelpState", &C::nextHelpState)
        .field("isHelpShown", &C::isHelpShown)
        .op("showHelp", &C::showHelp)
        .op("hideHelp", &C::hideHelp);
}

void helpController::Awake() {
    instance = this;
    isHelpShown = false;
}

void helpController::Start() {
    helpState = 1;
    nextHelpState = 2;
    // All three must hold: the hints were not finished earlier, they are still on for this run,
    // and this is level 1. Starting another level first clears showHelp, so a later level 1 fails
    // the second test.
    if (sc::Prefs::GetInt(kHelpDone, 0) == 0 && gamePlayHandler::showHelp &&
        gamePlayHandler::selectedLevelIndex == 1) {
        // Locks the five buttons until their hints come. showHelp frees the drive pair, the tilt
        // pair and then fire, so a button stays locked until it has been explained.
        if (gamePlayHandler* level = gamePlayHandler::Instance())
            setInteractable({&level->moveF, &level->moveB, &level->tiltF, &level->tiltB, &level->fireBtn},
                            false);
        Invoke(&helpController::showHelp, kFirstHintDelay);
        return;
    }
    // No hints for the rest of this run of the app, whatever the level.
    gamePlayHandler::showHelp = false;
}

// The clock stands while a hint shows, but frames still run: the keys and the pad reach it here.
void helpController::Update() {
    if (!isHelpShown) return;
    // Repeated while the hint shows, so the wording follows a player who changes device in the
    // middle of it.
    nameControls();
    if (taughtControlUsed(helpState)) hideHelp();
}

bool helpController::taughtControlUsed(int state) {
    // The axis value also accepts a control that was already held when the hint opened; the fire
    // test below asks for a fresh press.
    if (state == 1) return sc::Input::GetAxisRaw("Vertical") != 0 || sc::Input::GetAxisButtonDown("Vertical");
    if (state == 2)
        return sc::Input::GetAxisRaw("Horizontal") != 0 || sc::Input::GetAxisButtonDown("Horizontal");
    // The fire hint, and any hint a further zone might raise; the level controller fires on the
    // same press.
    if (state >= 3) return sc::Input::GetKeyDown("space") || sc::Input::GetActionDown("fire");
    return false;
}

void helpController::nameControls() {
    const gamePlayHandler* level = gamePlayHandler::Instance();
    if (!level || helpState < 1 || helpState > 3) return;
    const sc::Ref<sc::SceneObject>* panels[] = {&level->help1, &level->help2, &level->help3};
    const sc::SceneObject* panel = panels[helpState - 1]->get();
    sc::Text* label = panel ? panel->GetComponentInChildren<sc::Text>(true) : nullptr;
    if (!label) return;
    const std::string_view words = HintTexts::forHint(helpState, sc::Input::lastDevice());
    // Compared first so that the label is written on a change of wording and not on every frame.
    if (label->text != words) label->text = std::string(words);
}

void helpController::zoneReached() {
    // The truck got here before the delayed first hint. That hint is cancelled, or it would stop
    // the clock again later, and the drive buttons it would have unlocked are unlocked here
    // instead.
    if (IsInvoking(&helpController::showHelp)) {
        CancelInvoke(&helpController::showHelp);
        if (gamePlayHandler* level = gamePlayHandler::Instance())
            setInteractable({&level->moveF, &level->moveB}, true);
    }
    // Start leaves 2 here, so the first zone shows the tilt hint and the second the fire hint. A
    // third would set 4, which showHelp turns away without touching the clock.
    helpState = nextHelpState;
    showHelp();
}

void helpController::showHelp() {
    // Only the three hints exist: anything else would stop the clock with nothing to dismiss.
    if (helpState < 1 || helpState > 3) return;
    sc::Time::setTimeScale(0);
    isHelpShown = true;
    // Advanced when the hint opens, since hideHelp resets helpState to 0 and the sequence would
    // otherwise lose its place.
    nextHelpState = helpState + 1;
    sc::log::info("showHelp helpState=" + std::to_string(helpState));
    gamePlayHandler* level = gamePlayHandler::Instance();
    if (!level) return;
    switch (helpState) {
        case 1:
            moveUnder({&level->moveF, &level->moveB}, level->helpParent);
            setInteractable({&level->moveF, &level->moveB}, true);
            setActive(level->help1, true);
            setActive(level->helpParent, true);
            break;
        case 2:
            moveUnder({&level->tiltF, &level->tiltB}, level->helpParent);
            setInteractable({&level->tiltF, &level->tiltB}, true);
            setActive(level->help2, true);
            setActive(level->helpParent, true);
            break;
        case 3:
            moveUnder({&level->fireBtn}, level->helpParent);
            setInteractable({&level->fireBtn}, true);
            setActive(level->help3, true);
            setActive(level->helpParent, true);
            // Drops drive input still held as the clock stops, so that stale flags and a stale
            // move value do not push the truck on after the hint closes.
            level->isMoveFront = false;
            level->isMoveBack = false;
            if (TruckController* truck = TruckController::Instance()) truck->carMoveValue = 0;
            break;
        default:
            break;
    }
    // Fills in the text at once, after the panel has been switched on, instead of waiting for the
    // next Update.
    nameControls();
}

void helpController::hideHelp() {
    // Comes before the controller lookup, so the clock runs again even when no level controller is
    // found.
    sc::Time::setTimeScale(1);
    if (gamePlayHandler* level = gamePlayHandler::Instance()) {
        switch (helpState) {
            case 1:
                // The buttons must leave helpParent before it is switched off, or they would
                // vanish along with it.
                moveUnder({&level->moveF, &level->moveB}, level->btnsParent);
                setActive(level->helpParent, false);
                setActive(level->help1, false);
                break;
            case 2:
                moveUnder({&level->tiltF, &level->tiltB}, level->btnsParent);
                setActive(level->helpParent, false);
                setActive(level->help2, false);
                break;
            case 3:
                moveUnder({&level->fireBtn}, level->btnsParent);
                setActive(level->helpParent, false);
                setActive(level->help3, false);
                // Stored on closing the last hint alone: a player who stops after the first or
                // second gets the hints again at the next start of the app.
                sc::Prefs::SetInt(kHelpDone, 1);
                break;
            default:
                break;
        }
    }
    // Cleared last because the switch above needs the number of the hint being closed. At 0,
    // taughtControlUsed and nameControls have nothing to act on.
    helpState = 0;
    isHelpShown = false;
}

}  // namespace game
