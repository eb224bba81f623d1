// The level controller: level time per level, the first weapon per truck, weapon change,
// automatic fire, continuous weapons, the timer, the keyboard fire key, the aim-target search,
// the pause button and the control buttons' hand-off to the hints.
#include "GameplayFixture.h"
#include "game/audio/AudioClipManager.h"
#include "game/audio/LoopSoundManager.h"
#include "game/audio/SETTINGUTILS.h"
#include "game/gameplay/CamFollower.h"
#include "game/gameplay/CamFollower2.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game::test {
namespace {

using Kind = gamePlayHandler::effectTypes;

// Drives the level through its public handlers and frames. Much of the setup, such as the first
// weapon and the wheel bindings, happens in the first frame, so many tests run one frame before
// they check or press anything.
class LevelControllerTest : public GameplayFixture {
  protected:
    std::string weaponLabel() const { return level->weaponName->text; }
    std::string timeLabel() const { return level->timeCountTxt->text; }
    // Steps with the weapon button instead of writing `fxType`, because the button also refreshes
    // `isBeamType` and the label. The loop ends because `NextWeapon` wraps round through all the
    // kinds.
    void selectKind(Kind kind) {
        while (level->fxType != kind)
            level->NextWeapon();
    }
};

struct LevelTimeCase {
    int level;
    float seconds;
    const char* shown;
};

TEST_F(LevelControllerTest, LevelTimeAndItsDisplayFollowTheLevelNumber) {
    const LevelTimeCase cases[] = {{1, 90, "01:30"},  {2, 90, "01:30"},  {3, 120, "02:00"}, {4, 90, "01:30"},
                                   {5, 120, "02:00"}, {6, 90, "01:30"},  {7, 130, "02:10"}, {8, 90, "01:30"},
                                   {9, 160, "02:40"}, {10, 130, "02:10"}};
    for (const LevelTimeCase& c : cases) {
        SCOPED_TRACE(c.level);
        // The index is static and outlives a level, so it has to be set before `startLevel` builds
        // the next one.
        gamePlayHandler::selectedLevelIndex = c.level;
        startLevel();
        runtime->frame(0);  // first frame without time passing
        EXPECT_FLOAT_EQ(level->levelTime, c.seconds);
        EXPECT_FLOAT_EQ(level->defaultTime, c.seconds);
        EXPECT_EQ(timeLabel(), c.shown);
        EXPECT_FLOAT_EQ(level->timeBar->fillAmount, 1.0f);
    }
}

TEST_F(LevelControllerTest, LevelOutsideTheTableKeepsTheComponentsTime) {
    // The table covers levels 1 to 10; 0 and 11 are the nearest numbers outside it.
    for (int outside : {0, 11}) {
        gamePlayHandler::selectedLevelIndex = outside;
        startLevel();
        // Set between creation and the first frame: the first frame copies the time into
        // `defaultTime`, so 45 must show up there when the table has no entry.
        level->levelTime = 45;
        runtime->frame(0);
        EXPECT_FLOAT_EQ(level->defaultTime, 45);
        EXPECT_EQ(timeLabel(), "00:45");
    }
}

// Fractions are cut, not rounded: 129.97 s is 2 minutes and 9.97 s, shown as 02:09. Minutes are
// not limited to two digits, so 6000 s gives 100:00.
TEST_F(LevelControllerTest, TimeTextIsMinutesAndSecondsRoundedDown) {
    EXPECT_EQ(gamePlayHandler::formatTime(0), "00:00");
    EXPECT_EQ(gamePlayHandler::formatTime(59.99f), "00:59");
    EXPECT_EQ(gamePlayHandler::formatTime(60), "01:00");
    EXPECT_EQ(gamePlayHandler::formatTime(129.97f), "02:09");
    EXPECT_EQ(gamePlayHandler::formatTime(6000), "100:00");
}

TEST_F(LevelControllerTest, TimerCountsDownToZeroAndTheLevelGoesOn) {
    gamePlayHandler::selectedLevelIndex = 2;
    startLevel();
    runFor(1.0f);
    EXPECT_NEAR(level->levelTime, 89.0f, 0.05f);
    // Leaves less time than the next five frames use up, so the countdown has to stop at exactly
    // zero instead of going negative.
    level->levelTime = 0.05f;
    frames(5);
    EXPECT_EQ(level->levelTime, 0.0f);
    EXPECT_EQ(timeLabel(), "00:00");
    EXPECT_EQ(level->timeBar->fillAmount, 0.0f);
    // Running out of time neither crashes the truck nor completes the level.
    EXPECT_FALSE(level->isCrashed);
    EXPECT_FALSE(level->isLevelComplete);
}

TEST_F(LevelControllerTest, ReachingTheDestinationStopsTheTimer) {
    startLevel();
    frames(2);
    // The flag is set by hand, so the test needs no drive to the goal. The time must then stay
    // exactly the same, not just nearly.
    level->destinationReached = true;
    const float frozen = level->levelTime;
    frames(10);
    EXPECT_EQ(level->levelTime, frozen);
}

// One row per truck: the index chosen before the level starts, the weapon it begins with and the
// damage a hit then does.
struct TruckWeaponCase {
    int car;
    Kind first;
    float damage;
};

TEST_F(LevelControllerTest, FirstWeaponAndDamagePerTruck) {
    const TruckWeaponCase cases[] = {{0, Kind::Vulcan, 1},
                                     {1, Kind::Vulcan, 1},
                                     {2, Kind::Vulcan, 1},
                                     {3, Kind::PlasmaBeamHeavy, 0.2f},
                                     {4, Kind::Vulcan, 1}};
    for (const TruckWeaponCase& c : cases) {
        SCOPED_TRACE(c.car);
        gamePlayHandler::selectedCarIndex = c.car;
        startLevel();
        EXPECT_EQ(level->fxType, Kind::Sniper);  // until the first frame
        frames(1);
        EXPECT_EQ(level->fxType, c.first);
        EXPECT_FLOAT_EQ(level->enemyDamageValue, c.damage);
        EXPECT_EQ(weaponLabel(), gamePlayHandler::kindName(c.first));
        // False for truck 3 as well, although it starts on a beam: choosing the first weapon does
        // not refresh the flag, the weapon buttons do.
        EXPECT_FALSE(level->isBeamType);
    }
}

// The chosen truck 1 is overwritten with 4 while the level is created, so the static index no
// longer holds the player's choice afterwards.
TEST_F(LevelControllerTest, DirectPlayAlwaysCreatesTheLastTruck) {
    gamePlayHandler::directPlayInGame = true;
    gamePlayHandler::selectedCarIndex = 1;
    startLevel();
    EXPECT_EQ(gamePlayHandler::selectedCarIndex, 4);
    ASSERT_TRUE(level->playerCar);
    EXPECT_EQ(level->playerCar->transform().position(), sc::Vec3(-4.41f, -6.62f, -1.81f));
}

// No frame is run here, so these states must be set by the creation itself.
TEST_F(LevelControllerTest, CreationSwitchesTheStarsOffTheCanvasOnAndTheSecondCameraOff) {
    startLevel();
    EXPECT_FALSE(level->camera2->activeSelf());
    EXPECT_TRUE(level->canvasObj->activeSelf());
    EXPECT_FALSE(level->helpParent->activeSelf());
    for (auto* star : {&level->emptyStar1, &level->star2, &level->glowImg, &level->starEffect3})
        EXPECT_FALSE((*star)->activeSelf());
    EXPECT_EQ(level->camMoveSpeed, 10);
    EXPECT_TRUE(level->playerCar->activeSelf());
    EXPECT_EQ(truck()->gameObject().name(), level->playerCar->name());
}

TEST_F(LevelControllerTest, NextWeaponWrapsAndPrevWeaponStopsAtTheFirst) {
    startLevel();
    frames(1);
    // Written directly to jump to the last kind. This leaves the label stale until the next button
    // call, so the label is checked after `NextWeapon`.
    level->fxType = Kind::LaserImpulse;
    level->NextWeapon();
    EXPECT_EQ(level->fxType, Kind::Vulcan);
    EXPECT_EQ(weaponLabel(), "Vulcan");
    // Unlike `NextWeapon`, going back from the first kind stays there and does not wrap to
    // `LaserImpulse`.
    level->PrevWeapon();
    EXPECT_EQ(level->fxType, Kind::Vulcan);
    level->fxType = Kind::PlasmaBeam;
    level->PrevWeapon();
    EXPECT_EQ(level->fxType, Kind::PlasmaGun);
    EXPECT_EQ(weaponLabel(), "PlasmaGun");
}

TEST_F(LevelControllerTest, WeaponButtonsRefreshTheContinuousFlag) {
    startLevel();
    frames(1);
    // Ten entries for one full round: nine presses reach `LaserImpulse` and the tenth wraps to
    // `Vulcan`. The four continuous kinds lie side by side, so the flag has to switch on once and
    // off once.
    const bool continuous[] = {false, false, false, false, true, true, true, true, false, false};
    // From Vulcan: SoloGun .. LaserImpulse, then Vulcan again.
    for (int i = 0; i < 10; ++i) {
        level->NextWeapon();
        SCOPED_TRACE(weaponLabel());
        EXPECT_EQ(level->isBeamType, continuous[i]);
    }
}

// Shots of one volley: three fire points on the test truck.
constexpr int kVolley = 3;

// The counts are totals: earlier shots are still in the scene when the next volley comes, so three
// volleys make nine shots.
TEST_F(LevelControllerTest, HeldFireShootsAtTheFirstCheckThenEveryInterval) {
    startLevel({.ground = false});  // falling freely, so no shot meets the floor
    const float dt = 0.125f;        // exact in binary, so the 0.5 s interval is reached exactly
    runtime->frame(dt);
    level->fireClick(true);
    // The press fills the timer to the whole interval, which makes the very next check fire. The
    // press itself creates no shot, as the count below shows.
    EXPECT_FLOAT_EQ(level->TimeToSpawn, 0.5f);
    EXPECT_EQ(countRoots("Shot"), 0);
    runtime->frame(dt);
    EXPECT_EQ(countRoots("Shot"), kVolley);
    EXPECT_EQ(countRoots("VulcanMuzzle"), kVolley);
    for (int i = 0; i < 3; ++i)
        runtime->frame(dt);
    EXPECT_EQ(countRoots("Shot"), kVolley);  // 0.375 s since the shot
    // The fourth frame after the shot brings the timer to 4 x 0.125 = 0.5 s and the second volley.
    runtime->frame(dt);
    EXPECT_EQ(countRoots("Shot"), 2 * kVolley);
    for (int i = 0; i < 4; ++i)
        runtime->frame(dt);
    EXPECT_EQ(countRoots("Shot"), 3 * kVolley);
}

TEST_F(LevelControllerTest, ReleasingStopsTheTimerAndPressingAgainFiresAtTheNextCheck) {
    startLevel({.ground = false});
    const float dt = 0.125f;
    runtime->frame(dt);
    level->fireClick(true);
    // The first frame fires the volley; the second lets the timer run on, so the release comes in
    // the middle of an interval.
    runtime->frame(dt);
    runtime->frame(dt);
    level->fireClick(false);
    const float held = level->TimeToSpawn;
    // Eight frames are a full second, two intervals long, in which a timer still running would
    // have fired again.
    for (int i = 0; i < 8; ++i)
        runtime->frame(dt);
    EXPECT_EQ(level->TimeToSpawn, held);
    EXPECT_EQ(countRoots("Shot"), kVolley);
    // The new press fills the timer again, so the volley comes with the next frame and not after
    // the rest of the interrupted interval.
    level->fireClick(true);
    runtime->frame(dt);
    EXPECT_EQ(countRoots("Shot"), 2 * kVolley);
}

TEST_F(LevelControllerTest, SpaceKeyPressesAndReleasesFire) {
    startLevel({.ground = false});
    frames(1);
    // The key event is queued and takes effect in a frame, unlike `fireClick`, which sets the flag
    // at once.
    pressKey("space", true);
    frames(1);
    EXPECT_TRUE(level->isFireNormal);
    frames(1);
    EXPECT_EQ(countRoots("Shot"), kVolley);
    pressKey("space", false);
    frames(1);
    EXPECT_FALSE(level->isFireNormal);
}

TEST_F(LevelControllerTest, GamepadButtonsFireChangeTheWeaponAndPause) {
    startLevel({.ground = false});
    auto* pause = addDouble<PauseDouble>("Pause");
    frames(1);
    // Pushes one button event and runs a frame, since the level sees the event only when a frame
    // handles it.
    auto pad = [&](const std::string& button, bool down) {
        sc::InputEvent e;
        e.type = down ? sc::InputEvent::Type::PadButtonDown : sc::InputEvent::Type::PadButtonUp;
        e.key = button;
        input->push(e);
        frames(1);
    };
    pad("a", true);
    EXPECT_TRUE(level->isFireNormal);
    pad("a", false);
    EXPECT_FALSE(level->isFireNormal);
    EXPECT_EQ(countRoots("Shot"), kVolley);
    pad("rightshoulder", true);
    EXPECT_EQ(level->fxType, Kind::SoloGun);
    // The release must not change the weapon: the left shoulder below steps back one kind and has
    // to arrive at `Vulcan`.
    pad("rightshoulder", false);
    pad("leftshoulder", true);
    EXPECT_EQ(level->fxType, Kind::Vulcan);
    pad("start", true);
    EXPECT_EQ(pause->calls, 1);
    pad("start", false);
    pad("start", true);
    EXPECT_EQ(pause->calls, 1);  // already paused
}

// A beam kind creates its beams in the press itself, before a frame has run, while a shot kind
// waits for the next timer check. Holding adds no more beams; they last until the release.
TEST_F(LevelControllerTest, BeamsAreCreatedOnceAndRemovedOnRelease) {
    startLevel();
    frames(1);
    selectKind(Kind::PlasmaBeam);
    level->fireClick(true);
    EXPECT_EQ(countRoots("Beam"), kVolley);
    EXPECT_EQ(countRoots("VulcanMuzzle"), 0);  // the plain beam has no muzzle flash
    frames(20);
    EXPECT_EQ(countRoots("Beam"), kVolley);
    level->fireClick(false);
    frames(1);
    EXPECT_EQ(countRoots("Beam"), 0);
    EXPECT_TRUE(logged("DestroyPlasma object"));
    EXPECT_TRUE(logged("truckController destroyPlasmaBeam =destroyPlamaBeamEffect"));
    // The beams listen to this static event for their removal. None may stay registered once they
    // are gone, as the list outlives the level.
    EXPECT_EQ(TruckController::destroyPlasma.size(), 0u);
}

// A held beam hums on the loop channel from the press to the release, on the weapons bus, muted
// with the sound switch; a scene load silences it.
TEST_F(LevelControllerTest, AHeldBeamHumsUntilItIsLetGo) {
    startLevel();
    frames(1);
    // Gives the hum a clip to play; it must be in place before the beam is fired.
    AudioClipManager::Instance()->BeamLoop = {sc::AudioClips::get("beam"), "beam"};
    const sc::AudioSource& hum = *LoopSoundManager::Instance()->source();
    level->fireClick(true);  // the first kind shoots: no hum
    EXPECT_FALSE(hum.isPlaying());
    level->fireClick(false);
    selectKind(Kind::PlasmaBeam);
    level->fireClick(true);
    frames(30);
    EXPECT_TRUE(hum.isPlaying());
    EXPECT_EQ(hum.bus, sc::AudioBus::Weapons);
    level->fireClick(false);
    EXPECT_FALSE(hum.isPlaying());

    selectKind(Kind::FlameRed);
    level->fireClick(true);
    EXPECT_TRUE(hum.isPlaying());
    // The switch is turned off while the flame is still held, so the mute has to reach a hum that
    // is already playing.
    SETTINGUTILS::sound = false;
    SETTINGUTILS::saveSoundKey();
    frames(1);
    EXPECT_TRUE(hum.voice().mute());
    // Loaded with fire still held, so no release has stopped the hum beforehand. The source is
    // fetched anew afterwards, so the check does not depend on the old reference outliving the
    // load.
    runtime->loadSceneNow("Level");
    EXPECT_FALSE(LoopSoundManager::Instance()->source()->isPlaying());
}

TEST_F(LevelControllerTest, HeavyBeamAndLightningUseTheVulcanMuzzleFlame) {
    startLevel();
    frames(1);
    // No frame runs between the two kinds, so the flashes of both are counted together: 2 x 3 = 6.
    for (Kind kind : {Kind::PlasmaBeamHeavy, Kind::LightningGun}) {
        selectKind(kind);
        level->fireClick(true);
        level->fireClick(false);
    }
    EXPECT_EQ(countRoots("VulcanMuzzle"), 2 * kVolley);
}

// The release looks at the kind selected at that moment. After a change to a shot kind it does not
// send the stop event, so the beams outlast the release until a beam kind is selected and fire is
// released again.
TEST_F(LevelControllerTest, BeamsStayOnAcrossAChangeToAShotKind) {
    startLevel();
    frames(1);
    selectKind(Kind::PlasmaBeam);
    level->fireClick(true);
    frames(1);
    level->PrevWeapon();  // PlasmaGun, a shot kind
    level->fireClick(false);
    frames(3);
    EXPECT_FALSE(level->isBeamType);
    EXPECT_EQ(countRoots("Beam"), kVolley);
    level->NextWeapon();  // PlasmaBeam again: the next release stops them
    level->fireClick(false);
    frames(1);
    EXPECT_EQ(countRoots("Beam"), 0);
}

TEST_F(LevelControllerTest, StopEventWithoutBeamsOnlyLogs) {
    startLevel();
    frames(1);
    // Called with no beam registered, so the event has no listener; the call must still get
    // through and write its log line.
    truck()->destroyPlasmaBeam();
    EXPECT_TRUE(logged("truckController destroyPlasmaBeam ="));
}

// The clock runs for every weapon kind: beams and flames no longer hold it still, so a beam run
// is rated by the time it took like any other.
TEST_F(LevelControllerTest, TheClockRunsWhateverWeaponIsSelectedOrFired) {
    startLevel();
    frames(1);
    selectKind(Kind::PlasmaBeam);
    // Both measurements below count from here: 2 s with the beam selected but idle, then 1 s more
    // with it firing, 3 s in all.
    const float start = level->levelTime;
    runFor(2);
    EXPECT_NEAR(level->levelTime, start - 2, 0.05f);
    level->fireClick(true);
    runFor(1);
    EXPECT_NEAR(level->levelTime, start - 3, 0.05f);
    EXPECT_EQ(timeLabel(), gamePlayHandler::formatTime(level->levelTime));
    EXPECT_EQ(countRoots("Beam"), kVolley) << "no beams from the fire timer";
}

struct FireKeyCase {
    const char* name;
    bool pad;  // pad A, else the Space key
};

// Lets the test framework print the case by name in its messages instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const FireKeyCase& c) {
    return out << c.name;
}

// Runs the same tests for the Space key and the pad button, so both must reach the same press and
// release handling.
class FireKeyTest : public LevelControllerTest, public ::testing::WithParamInterface<FireKeyCase> {
  protected:
    // Queues the event of the device under test and runs the frame that handles it, so the flag
    // can be checked right after the call.
    void fire(bool down) {
        if (GetParam().pad) {
            sc::InputEvent e;
            e.type = down ? sc::InputEvent::Type::PadButtonDown : sc::InputEvent::Type::PadButtonUp;
            e.key = "a";
            input->push(e);
        } else {
            pressKey("space", down);
        }
        frames(1);
    }
};

TEST_P(FireKeyTest, PressesAndReleasesEveryKind) {
    startLevel({.ground = false});
    frames(1);
    // Goes through the kinds in one level, so a beam left over from one kind would be found while
    // testing the next.
    for (int k = 0; k < gamePlayHandler::kindCount; ++k) {
        selectKind(static_cast<Kind>(k));
        SCOPED_TRACE(gamePlayHandler::kindName(level->fxType));
        fire(true);
        EXPECT_TRUE(level->isFireNormal);
        fire(false);
        EXPECT_FALSE(level->isFireNormal);
        frames(2);
        EXPECT_EQ(countRoots("Beam") + countRoots("HeavyBeam") + countRoots("Lightning"), 0)
            << "the release stops every beam";
    }
}

// The beam truck starts on its heavy beam: the key that starts the beam also stops it.
TEST_P(FireKeyTest, TheBeamTrucksKeyStartsAndStopsItsBeam) {
    gamePlayHandler::selectedCarIndex = 3;
    startLevel({.ground = false});
    frames(1);
    ASSERT_EQ(level->fxType, Kind::PlasmaBeamHeavy);
    fire(true);
    EXPECT_EQ(countRoots("HeavyBeam"), kVolley);
    frames(10);
    EXPECT_EQ(countRoots("HeavyBeam"), kVolley) << "held: still the one volley of beams";
    fire(false);
    frames(1);
    EXPECT_EQ(countRoots("HeavyBeam"), 0);
}

// The last argument turns the case name into part of the test name, which the framework requires
// to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Devices, FireKeyTest,
                         ::testing::Values(FireKeyCase{"SpaceKey", false}, FireKeyCase{"PadA", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each target rules out one mistake: "Behind" is closer than "Near" but lies at a smaller x,
// "Ignored" is closest ahead but on a layer that is not searched, and "Far" is valid but twice as
// far ahead.
TEST_F(LevelControllerTest, AimTargetIsTheNearestOwnerAheadOfTheTruck) {
    startLevel();
    frames(1);
    const sc::Vec3 t = truck()->transform().position();
    targetUnderParent("Behind", "Enemy", {t.x - 2, t.y});
    targetUnderParent("Far", "Enemy", {t.x + 12, t.y});
    targetUnderParent("Near", "EnemyShip", {t.x + 6, t.y + 1});
    targetUnderParent("Ignored", "Default", {t.x + 3, t.y});  // not on the search mask
    frames(1);
    ASSERT_TRUE(level->blastObj);
    EXPECT_EQ(level->blastObj->name(), "Near");
}

// With no target ahead, `blastObj` stays empty instead of falling back to the nearest one behind.
TEST_F(LevelControllerTest, AimTargetIsNeverBehindTheTruck) {
    startLevel();
    frames(1);
    const sc::Vec3 t = truck()->transform().position();
    targetUnderParent("Behind", "Enemy", {t.x - 1, t.y});
    targetUnderParent("Level", "Enemy", {t.x, t.y + 3});  // not ahead either: x equal
    frames(1);
    EXPECT_FALSE(level->blastObj);
}

// The pause button asks for an interstitial; losing the window focus, tested in `LevelKeysTest`,
// pauses without one.
TEST_F(LevelControllerTest, PauseStopsTheClockOpensThePauseScreenAndAsksForAnAd) {
    startLevel();
    auto* pause = addDouble<PauseDouble>("Pause");
    addDouble<AdManager>("Ads");
    frames(1);
    level->pauseClick();
    EXPECT_EQ(sc::Time::timeScale(), 0.0f);
    EXPECT_EQ(pause->calls, 1);
    EXPECT_EQ(interstitialRequests(), 1);
    const float frozen = level->levelTime;
    frames(10);
    EXPECT_EQ(level->levelTime, frozen);
}

TEST_F(LevelControllerTest, ButtonThatIsNotInteractableDropsThePress) {
    startLevel();
    auto* help = addDouble<HelpDouble>("Help");
    // State 1 is the hint that a move button hides, so `hidden` shows whether the press got past
    // the button's check.
    help->helpState = 1;
    frames(1);
    level->moveF->GetComponent<sc::Button>()->interactable = false;
    level->moveFrontClick(true);
    EXPECT_FALSE(level->isMoveFront);
    EXPECT_EQ(help->hidden, 0);
    // The counterpart: a press on an interactable button sets its flag and hides the hint, so the
    // other button's lock does not affect it.
    level->moveB->GetComponent<sc::Button>()->interactable = true;
    level->moveBackClick(true);
    EXPECT_TRUE(level->isMoveBack);
    EXPECT_EQ(help->hidden, 1);
}

// The last three numbers are how many hides each press adds, not running totals.
struct HintCase {
    int helpState;
    bool showHelp;
    int hiddenByMove, hiddenByTilt, hiddenByFire;
};

// For state 1 the move press hides once, the tilt press adds nothing and the fire press adds one,
// so `hidden` reads 1, 1, 2. State 0, or `showHelp` switched off, leaves it at 0 throughout.
TEST_F(LevelControllerTest, ControlsHandThePressToTheShownHint) {
    const HintCase cases[] = {
        {0, true, 0, 0, 0}, {1, true, 1, 0, 1}, {2, true, 0, 1, 1}, {3, true, 0, 0, 1}, {1, false, 0, 0, 0}};
    for (const HintCase& c : cases) {
        SCOPED_TRACE(c.helpState);
        startLevel();
        auto* help = addDouble<HelpDouble>("Help");
        frames(1);
        gamePlayHandler::showHelp = c.showHelp;
        help->helpState = c.helpState;
        level->moveFrontClick(true);
        EXPECT_EQ(help->hidden, c.hiddenByMove);
        level->tiltFrontClick(true);
        EXPECT_EQ(help->hidden, c.hiddenByMove + c.hiddenByTilt);
        level->fireClick(true);
        EXPECT_EQ(help->hidden, c.hiddenByMove + c.hiddenByTilt + c.hiddenByFire);
        // The presses work as controls whether or not a hint took them.
        EXPECT_TRUE(level->isMoveFront && level->isTiltFront && level->isFireNormal);
    }
}

TEST_F(LevelControllerTest, DriveButtonsResetTheTrucksDriveValues) {
    startLevel();
    frames(1);
    level->moveFrontClick(true);
    frames(5);
    EXPECT_GT(truck()->carMoveValue, 0);
    // The release clears the drive values in the call itself; no frame runs before the checks.
    level->moveFrontClick(false);
    EXPECT_EQ(truck()->carMoveValue, 0);
    EXPECT_EQ(truck()->forwardMul, 0);
    // Put in by hand as a leftover from driving, to show that pressing the other direction clears
    // it too and does not start from the old value.
    truck()->carMoveValue = 0.5f;
    level->moveBackClick(true);
    EXPECT_EQ(truck()->carMoveValue, 0);
    level->moveBackClick(false);
    EXPECT_FALSE(level->isMoveBack);
}

TEST_F(LevelControllerTest, FirstFrameBindsBothFollowersToTheTrucksWheels) {
    startLevel();
    frames(1);
    auto* main = level->GetComponent<CamFollower>();
    auto* second = level->camera2->GetComponent<CamFollower>();
    EXPECT_EQ(main->fw.get(), truck()->frontWheel2D.get());
    EXPECT_EQ(main->bw.get(), truck()->backWheel2D.get());
    EXPECT_EQ(second->fw.get(), truck()->frontWheel2D.get());
    // The follower took its offset after the wheels were bound: the look point is 2 units
    // from the back wheel, the camera started at (0, 0, -20).
    sc::Vec3 look;
    // `lookPoint` fills `look` and reports whether it could; a false result would mean the wheels
    // are not bound, so the test stops there.
    ASSERT_TRUE(CamFollower::lookPoint(main->fw, main->bw, look));
    EXPECT_GT(main->inidist, 19);
}

TEST_F(LevelControllerTest, SimplerFollowerOnTheSecondCameraGetsTheWheelsOfEveryNewTruck) {
    startLevel();
    auto* second = level->camera2->AddComponent<CamFollower2>();
    frames(1);
    EXPECT_EQ(second->fw.get(), truck()->frontWheel2D.get());
    EXPECT_EQ(second->bw.get(), truck()->backWheel2D.get());
    // Gives the level a place to put the new truck, which `resumeLevel` creates after the crash.
    level->carSaveMePosition = sc::Vec3(10, -6, -1.81f);
    truck()->crashTruck(nullptr);
    // Lets the crash run its course before the level is resumed.
    runFor(3.1f);
    level->resumeLevel();
    ASSERT_TRUE(second->fw);
    // `truck()` is asked again because the truck from before the crash has been replaced; the
    // follower must have moved on to the new wheels.
    EXPECT_EQ(second->fw.get(), truck()->frontWheel2D.get());
    EXPECT_EQ(second->bw.get(), truck()->backWheel2D.get());
}

TEST_F(LevelControllerTest, RunStateIsInTheWorldDumpAndResets) {
    // The gameplay types have to be registered before the list of statics is searched for one of
    // their entries.
    registerGameplayTypes();
    bool found = false;
    for (const auto& s : sc::Registry::statics())
        found = found || s.name == "gamePlayHandler.selectedLevelIndex";
    EXPECT_TRUE(found);
    // Both values differ from their defaults, so the checks after the reset cannot pass by chance.
    gamePlayHandler::selectedLevelIndex = 7;
    gamePlayHandler::showHelp = false;
    sc::Registry::resetClassState();
    EXPECT_EQ(gamePlayHandler::selectedLevelIndex, 0);
    EXPECT_TRUE(gamePlayHandler::showHelp);
}

}  // namespace
}  // namespace game::test
