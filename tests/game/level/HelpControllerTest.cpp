// The three control hints of level 1: shown once per install, each stopping the clock and
// freeing only the buttons it explains.
#include <gtest/gtest.h>

#include <array>
#include <ostream>

#include "../LevelFixture.h"
#include "game/gameplay/TruckController.h"
#include "game/level/LevelTypes.h"
#include "game/level/helpController.h"
#include "game/level/helpTrigger.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTypes.h"

using namespace game;
using namespace game::test;

namespace {

// Builds a small level by hand, with five buttons, an overlay holding three panels and an idle
// truck, and takes a helpController through its hints. Each test calls startLevel first; hint 1
// then comes from the clock, hints 2 and 3 from zones passed to enter, and hideHelp, a click
// handler or a device press takes a hint down. The results are read back through interactable,
// lifted and panels. The static showHelp and selectedLevelIndex and the stored HelpDone outlive a
// single controller, and they decide whether the next start gives any hints.
class HelpControllerTest : public LevelFixture {
  protected:
    HelpControllerTest() {
        sc::registerUiTypes();
        registerLevelTypes();
        // Both values are static, so they are set anew for every test; a case that wants another
        // level overwrites the index before it calls startLevel.
        gamePlayHandler::selectedLevelIndex = 1;
        gamePlayHandler::showHelp = true;

        sc::SceneObject* canvas = runtime.createObject("Canvas");
        level->btnsParent = runtime.createObject("Buttons", canvas);
        level->helpParent = runtime.createObject("HelpOverlay", canvas);
        level->helpParent->SetActive(false);
        // The step is added before use, so the buttons stand at x = 250, 400, 550, 700 and 850;
        // the first test relies on 250 for moveF.
        float x = 100;
        for (sc::Ref<sc::SceneObject>* button :
             {&level->moveF, &level->moveB, &level->tiltF, &level->tiltB, &level->fireBtn}) {
            *button = runtime.createObject("Button", level->btnsParent.get());
            (*button)->transform().setPosition({x += 150, 80, 0});
            (*button)->AddComponent<sc::Button>();
        }
        for (sc::Ref<sc::SceneObject>* panel : {&level->help1, &level->help2, &level->help3}) {
            *panel = runtime.createObject("HelpPanel", level->helpParent.get());
            (*panel)->SetActive(false);
        }
        truckObject = runtime.createObject("Truck");
        truck = truckObject->AddComponent<TruckController>();
        // The component is switched off because the tests need only its carMoveValue, which hint 3
        // has to set back to zero.
        truck->setEnabled(false);
    }

    // Replaces the controller of the previous start, so a pointer from an earlier call must not be
    // used afterwards. The short run lets the new component start before the caller looks at it.
    // Buttons, showHelp and stored values are left as they were, which is what lets a test play a
    // second start in the same run.
    helpController* startLevel() {
        if (hintsObject) sc::Destroy(hintsObject);
        hintsObject = runtime.createObject("Hints");
        auto* hints = hintsObject->AddComponent<helpController>();
        run(0.02f);
        return hints;
    }

    // Zones carry no hint number. The order in which they are entered decides: the first one
    // raises hint 2, the next one hint 3.
    sc::SceneObject* zone() {
        sc::SceneObject* z = trigger("HintZone", {0, 0, 0});
        z->AddComponent<helpTrigger>();
        return z;
    }

    // Which of moveF, moveB, tiltF, tiltB, fireBtn take presses.
    std::vector<bool> interactable() const {
        std::vector<bool> out;
        for (const sc::Ref<sc::SceneObject>* button :
             {&level->moveF, &level->moveB, &level->tiltF, &level->tiltB, &level->fireBtn})
            out.push_back((*button)->GetComponent<sc::Button>()->interactable);
        return out;
    }
    // Which of them are drawn above the overlay.
    std::vector<bool> lifted() const {
        // A lifted button is one whose parent is the overlay instead of btnsParent, so comparing
        // parents is enough.
        std::vector<bool> out;
        for (const sc::Ref<sc::SceneObject>* button :
             {&level->moveF, &level->moveB, &level->tiltF, &level->tiltB, &level->fireBtn})
            out.push_back((*button)->parent() == level->helpParent.get());
        return out;
    }
    std::vector<bool> panels() const {
        return {level->help1->activeSelf(), level->help2->activeSelf(), level->help3->activeSelf()};
    }

    // Calls the trigger handler directly with the collider of a short-lived player box, so the
    // zone's position does not matter and the hint is already up on return, without a frame being
    // run.
    void enter(sc::SceneObject& hintZone) {
        sc::SceneObject* player = box("Player", {0, 0, 0}, {1, 1}, sc::RigidbodyType2D::Kinematic, "Player");
        hintZone.GetComponent<helpTrigger>()->OnTriggerEnter2D(*player->GetComponent<sc::BoxCollider2D>());
        sc::Destroy(player);
    }

    // Null until the first startLevel. A test that destroys the object itself has to clear this
    // too, or the next startLevel would destroy it again.
    sc::SceneObject* hintsObject = nullptr;
    sc::SceneObject* truckObject = nullptr;
    TruckController* truck = nullptr;
};

using Flags = std::vector<bool>;

TEST_F(HelpControllerTest, FreshInstallTeachesTheControlsInThreeSteps) {
    helpController* hints = startLevel();
    sc::SceneObject* zone1 = zone();
    sc::SceneObject* zone2 = zone();
    EXPECT_EQ(interactable(), Flags(5, false));
    // helpState is already 1 while nothing is on screen, so only isHelpShown tells whether a hint
    // is up.
    EXPECT_EQ(hints->helpState, 1);
    EXPECT_EQ(hints->nextHelpState, 2);

    // Hint 1, two seconds in: drive buttons only.
    run(1.9f);
    EXPECT_FALSE(hints->isHelpShown);
    // The start took 0.02 s and the run before this 1.9 s, which makes 1.92 s; this step brings it
    // to 2.12 s and crosses the two second mark.
    run(0.2f);
    ASSERT_TRUE(hints->isHelpShown);
    EXPECT_TRUE(logged("showHelp helpState=1"));
    EXPECT_EQ(sc::Time::timeScale(), 0.0f);
    EXPECT_TRUE(level->helpParent->activeSelf());
    EXPECT_EQ(panels(), Flags({true, false, false}));
    EXPECT_EQ(lifted(), Flags({true, true, false, false, false}));
    EXPECT_EQ(interactable(), Flags({true, true, false, false, false}));
    const sc::Vec3 moveFAt = level->moveF->transform().position();
    EXPECT_EQ(moveFAt, sc::Vec3(250, 80, 0));  // kept its place on screen

    // The clock stands while the hint waits.
    const double clock = sc::Time::time();
    // Frames still run here, but with a time scale of 0 the game clock does not advance, so the
    // two readings can be compared exactly.
    run(1);
    EXPECT_EQ(sc::Time::time(), clock);

    hints->hideHelp();  // a drive press
    EXPECT_EQ(sc::Time::timeScale(), 1.0f);
    EXPECT_FALSE(hints->isHelpShown);
    EXPECT_EQ(hints->helpState, 0);
    EXPECT_FALSE(level->helpParent->activeSelf());
    EXPECT_EQ(panels(), Flags({false, false, false}));
    EXPECT_EQ(lifted(), Flags(5, false));
    EXPECT_EQ(level->moveF->parent(), level->btnsParent.get());
    // The button has changed parent twice by now, into the overlay and back, and must not have
    // moved on screen either time.
    EXPECT_EQ(level->moveF->transform().position(), moveFAt);

    // Hint 2 from the first zone: tilt buttons join; fire still does nothing.
    run(0.5f);
    enter(*zone1);
    EXPECT_FALSE(zone1->activeSelf());
    EXPECT_EQ(hints->helpState, 2);
    EXPECT_EQ(hints->nextHelpState, 3);
    EXPECT_EQ(sc::Time::timeScale(), 0.0f);
    EXPECT_EQ(panels(), Flags({false, true, false}));
    EXPECT_EQ(lifted(), Flags({false, false, true, true, false}));
    // The drive buttons stay usable from hint 1 although only the tilt buttons are lifted: lifting
    // marks the current lesson, while interactable adds up.
    EXPECT_EQ(interactable(), Flags({true, true, true, true, false}));
    hints->hideHelp();
    // HelpDone is still 0 after two hints; it is stored only when the third is dismissed.
    EXPECT_EQ(sc::Prefs::GetInt("HelpDone", 0), 0);

    // Hint 3 from the second zone: the truck stops, the fire button joins.
    level->isMoveFront = true;
    // Plays a player who is still holding the drive controls on reaching the zone. All three
    // values must be cleared by the hint itself, as no release is sent.
    level->isMoveBack = true;
    truck->carMoveValue = 1;
    enter(*zone2);
    EXPECT_EQ(hints->helpState, 3);
    EXPECT_EQ(panels(), Flags({false, false, true}));
    EXPECT_EQ(lifted(), Flags({false, false, false, false, true}));
    EXPECT_EQ(interactable(), Flags(5, true));
    EXPECT_FALSE(level->isMoveFront);
    EXPECT_FALSE(level->isMoveBack);
    EXPECT_EQ(truck->carMoveValue, 0.0f);
    hints->hideHelp();  // a fire press
    EXPECT_EQ(sc::Prefs::GetInt("HelpDone", 0), 1);
    EXPECT_FALSE(level->helpParent->activeSelf());
    EXPECT_EQ(sc::Time::timeScale(), 1.0f);
    EXPECT_EQ(count("showHelp helpState=1") + count("showHelp helpState=2") + count("showHelp helpState=3"),
              3);

    // Never again: the next level-1 start shows nothing and leaves every control working.
    helpController* again = startLevel();
    // The start itself clears showHelp, because HelpDone is now 1.
    EXPECT_FALSE(gamePlayHandler::showHelp);
    run(3);
    EXPECT_FALSE(again->isHelpShown);
    EXPECT_EQ(interactable(), Flags(5, true));
    EXPECT_EQ(count("showHelp helpState=1"), 1);
}

// A keyboard player who drives off at once reaches the tilt zone before the first hint is due:
// the tilt hint takes its place, and the first hint never comes to stop the clock with no panel.
TEST_F(HelpControllerTest, AZoneReachedBeforeTheFirstHintTakesItsPlace) {
    helpController* hints = startLevel();
    sc::SceneObject* tiltZone = zone();
    // About 1.02 s have passed, so hint 1 is still pending when the zone is entered.
    run(1);
    enter(*tiltZone);
    EXPECT_EQ(hints->helpState, 2);
    EXPECT_EQ(panels(), Flags({false, true, false}));
    EXPECT_EQ(interactable(), Flags({true, true, true, true, false})) << "the drive buttons woke too";
    hints->hideHelp();
    // Runs well past the moment hint 1 was due, to about 4 s, to prove that its timer no longer
    // fires.
    run(3);
    EXPECT_FALSE(hints->isHelpShown);
    EXPECT_EQ(sc::Time::timeScale(), 1.0f) << "no hint left to hold the game";
    EXPECT_EQ(count("showHelp helpState=1"), 0);
}

TEST_F(HelpControllerTest, ControlPressesDriveAndDismissThroughTheLevelController) {
    helpController* hints = startLevel();
    level->moveFrontClick(true);  // before hint 1 the drive buttons take no presses
    EXPECT_FALSE(level->isMoveFront);
    run(2.1f);
    ASSERT_EQ(hints->helpState, 1);

    // The same call that was ignored above now does two things at once: it starts the drive and
    // dismisses the hint that teaches it.
    level->moveFrontClick(true);
    EXPECT_TRUE(level->isMoveFront);
    EXPECT_FALSE(hints->isHelpShown);
    EXPECT_EQ(sc::Time::timeScale(), 1.0f);

    sc::SceneObject* zone1 = zone();
    enter(*zone1);
    ASSERT_EQ(hints->helpState, 2);
    level->fireClick(true);  // not interactable yet: nothing happens
    EXPECT_FALSE(level->isFireNormal);
    EXPECT_TRUE(hints->isHelpShown);
    // Drive buttons are interactable during hint 2, so this press is accepted, yet only a tilt
    // press takes the hint down.
    level->moveFrontClick(true);  // a drive press does not dismiss the tilt hint
    EXPECT_TRUE(hints->isHelpShown);
    level->tiltBackClick(true);
    EXPECT_TRUE(level->isTiltBack);
    EXPECT_FALSE(hints->isHelpShown);
}

// One reason for a start without hints: either HelpDone is already stored, or the level is not
// level 1.
struct NoHintCase {
    const char* name;
    int helpDone;
    int level;
};

// GoogleTest finds this overload by argument type and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const NoHintCase& c, std::ostream* os) {
    *os << c.name;
}

class NoHintTest : public HelpControllerTest, public ::testing::WithParamInterface<NoHintCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, NoHintTest,
                         ::testing::Values(NoHintCase{"HelpDone", 1, 1}, NoHintCase{"Level2", 0, 2},
                                           NoHintCase{"Level7", 0, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(NoHintTest, NoHintAndShowHelpCleared) {
    // Both values have to be in place before startLevel, since the start is what reads them and
    // clears showHelp.
    sc::Prefs::SetInt("HelpDone", GetParam().helpDone);
    gamePlayHandler::selectedLevelIndex = GetParam().level;
    helpController* hints = startLevel();
    EXPECT_FALSE(gamePlayHandler::showHelp);
    run(3);
    EXPECT_FALSE(hints->isHelpShown);
    EXPECT_EQ(sc::Time::timeScale(), 1.0f);
    EXPECT_EQ(interactable(), Flags(5, true));
    EXPECT_EQ(count("showHelp helpState=1"), 0);

    // A zone does nothing once showHelp is cleared.
    sc::SceneObject* z = zone();
    enter(*z);
    // The zone stays active, whereas one that raises a hint switches itself off.
    EXPECT_TRUE(z->activeSelf());
    EXPECT_FALSE(hints->isHelpShown);
}

// Starting level 2 clears the static showHelp, and nothing sets it again for level 1. HelpDone
// stays 0, so the hints are lost for this run only and not for the install.
TEST_F(HelpControllerTest, LevelTwoFirstMeansNoHintsInLevelOneThisRun) {
    gamePlayHandler::selectedLevelIndex = 2;
    startLevel();
    gamePlayHandler::selectedLevelIndex = 1;
    helpController* hints = startLevel();
    run(3);
    EXPECT_FALSE(hints->isHelpShown);
    EXPECT_EQ(sc::Prefs::GetInt("HelpDone", 0), 0);
}

TEST_F(HelpControllerTest, RetryAfterHintTwoStartsAgainAtHintOne) {
    helpController* hints = startLevel();
    run(2.1f);
    hints->hideHelp();
    sc::SceneObject* zone1 = zone();
    enter(*zone1);
    ASSERT_EQ(hints->helpState, 2);
    hints->hideHelp();

    // The retry begins at hint 1 because HelpDone was never stored, and it locks again the four
    // buttons that the first two hints had freed.
    helpController* retry = startLevel();
    EXPECT_EQ(retry->helpState, 1);
    EXPECT_EQ(interactable(), Flags(5, false));
    run(2.1f);
    EXPECT_TRUE(retry->isHelpShown);
    // The count covers the whole test, one showing for each of the two starts.
    EXPECT_EQ(count("showHelp helpState=1"), 2);
    EXPECT_EQ(panels(), Flags({true, false, false}));
}

// A player on the keyboard or a gamepad alone: each hint names that device's controls and goes
// with the control it teaches; the controls of later hints leave it up.
struct DeviceHintCase {
    const char* name;
    sc::InputEvent::Type down, up;
    const char* wake;                  // a press before the first hint: the device used last
    // Entry hint - 1 belongs to that hint, in this array and the two after it.
    std::array<const char*, 3> wrong;  // a control of another hint, for hints 1, 2, 3
    std::array<const char*, 3> taught;
    std::array<const char*, 3> words;  // part of each hint's text
};

void PrintTo(const DeviceHintCase& c, std::ostream* os) {
    *os << c.name;
}

class DeviceHintTest : public HelpControllerTest, public ::testing::WithParamInterface<DeviceHintCase> {
  protected:
    // The base constructor has already made the panels, so each can be given a text here. The "-"
    // is a placeholder that the controller must replace with words for the device in use.
    DeviceHintTest() {
        input = &runtime.addSubsystem<sc::InputSystem>();
        for (const sc::Ref<sc::SceneObject>* panel : {&level->help1, &level->help2, &level->help3})
            runtime.createObject("Text", panel->get())->AddComponent<sc::Text>()->text = "-";
    }
    // A quick tap: down and up again before the next frame, so the key is never seen held.
    void tap(const char* name) {
        input->push({GetParam().down, name});
        input->push({GetParam().up, name});
        // The step lets the game handle the two events; it has to work while a hint holds the
        // clock at 0.
        run(0.02f);
    }
    std::string panelText(const sc::Ref<sc::SceneObject>& panel) const {
        return panel->GetComponentInChildren<sc::Text>(true)->text;
    }
    sc::InputSystem* input = nullptr;
};

TEST_P(DeviceHintTest, EachHintNamesTheDevicesControlAndGoesWithIt) {
    const DeviceHintCase& c = GetParam();
    helpController* hints = startLevel();
    sc::SceneObject* zone1 = zone();
    sc::SceneObject* zone2 = zone();
    // The tap comes before hint 1 is due, so its text can already be chosen for this device.
    tap(c.wake);
    run(2.1f);
    const sc::Ref<sc::SceneObject>* panels[] = {&level->help1, &level->help2, &level->help3};
    for (int hint = 1; hint <= 3; ++hint) {
        SCOPED_TRACE(hint);
        // Hint 1 has come up by time during the run above; the other two need a zone.
        if (hint == 2) enter(*zone1);
        if (hint == 3) enter(*zone2);
        ASSERT_TRUE(hints->isHelpShown);
        ASSERT_EQ(hints->helpState, hint);
        EXPECT_NE(panelText(*panels[hint - 1]).find(c.words[static_cast<std::size_t>(hint - 1)]),
                  std::string::npos)
            << panelText(*panels[hint - 1]);
        // With the keyboard at hint 2, "up" drives and leaves the hint up, then "right" tilts and
        // dismisses it.
        tap(c.wrong[static_cast<std::size_t>(hint - 1)]);
        EXPECT_TRUE(hints->isHelpShown) << "another hint's control";
        tap(c.taught[static_cast<std::size_t>(hint - 1)]);
        EXPECT_FALSE(hints->isHelpShown);
        EXPECT_EQ(sc::Time::timeScale(), 1.0f);
    }
    EXPECT_EQ(sc::Prefs::GetInt("HelpDone", 0), 1);
}

INSTANTIATE_TEST_SUITE_P(Devices, DeviceHintTest,
                         ::testing::Values(DeviceHintCase{"Keyboard",
                                                          sc::InputEvent::Type::KeyDown,
                                                          sc::InputEvent::Type::KeyUp,
                                                          "x",
                                                          {"space", "up", "right"},
                                                          {"up", "right", "space"},
                                                          {"Up or W", "Left or A", "Space"}},
                                           DeviceHintCase{"Gamepad",
                                                          sc::InputEvent::Type::PadButtonDown,
                                                          sc::InputEvent::Type::PadButtonUp,
                                                          "y",
                                                          {"a", "dpdown", "dpleft"},
                                                          {"dpdown", "dpleft", "a"},
                                                          {"left stick", "left stick", "Hold A"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HelpControllerTest, InstanceIsTheLiveController) {
    helpController* hints = startLevel();
    EXPECT_EQ(helpController::Instance(), hints);
    sc::Destroy(hintsObject);
    hintsObject = nullptr;
    // One more step is run after Destroy before Instance is expected to be null.
    run(0.02f);
    EXPECT_EQ(helpController::Instance(), nullptr);
}

}  // namespace
