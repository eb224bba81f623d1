/*
 * Runs one level: makes the chosen truck, sets the clock and the first weapon kind, then each
 * frame picks a target, checks the level's bounds, reads the keys and paces the shots. On-screen
 * buttons and keys end in the same click methods, which set the flags that the later steps read.
 * Awake has to make the truck before Start can bind the camera followers to its wheels, and
 * resumeLevel repeats both steps for a replacement truck. At the end showStars turns the time left
 * into a rating and opens the result screen.
 */
#include "game/gameplay/gamePlayHandler.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "game/ClassInstance.h"
#include "game/audio/AudioClipManager.h"
#include "game/audio/BGSoundManager.h"
#include "game/gameplay/AimSearch.h"
#include "game/gameplay/CamFollower.h"
#include "game/gameplay/CamFollower2.h"
#include "game/gameplay/DebrisGuard.h"
#include "game/gameplay/FindInterface.h"
#include "game/gameplay/GhostRace.h"
#include "game/gameplay/HintPanel.h"
#include "game/gameplay/HitDispatch.h"
#include "game/gameplay/LevelScreens.h"
#include "game/gameplay/LostDebris.h"
#include "game/gameplay/ShipTarget.h"
#include "game/gameplay/TruckController.h"
#include "game/gameplay/WeaponKinds.h"
#include "game/services/AdManager.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

// Per level number 1..10: the level's time, and its par, the level clock a good drive with the
// first truck uses (s; from scripts/level_report.py, rounded up to 5 s).
struct LevelTimes {
    float time;
    float par;
};
// The row is the level number minus one: level 3 reads the third row, 120 s with a par of 40 s.
constexpr std::array<LevelTimes, 10> kLevelTable{{{90, 20},
                                                  {90, 45},
                                                  {120, 40},
                                                  {90, 50},
                                                  {120, 55},
                                                  {90, 55},
                                                  {130, 55},
                                                  {90, 60},
                                                  {160, 80},
                                                  {130, 80}}};

// A control button that is present and not interactable drops the press; the hint sequence
// switches the buttons it does not explain to not interactable. A scene without the button
// object lets the press through.
bool buttonAllows(const sc::Ref<sc::SceneObject>& buttonObject) {
    if (!buttonObject) return true;
    const sc::Button* button = buttonObject->GetComponent<sc::Button>();
    // An object without a Button component lets the press through as well; with one, it must be
    // both enabled and interactable.
    return !button || (button->enabled() && button->interactable);
}

// Hands a control press to the hint panel while the hints may run and it shows hint `state`
// (or, with `orAbove`, any hint from `state` on).
void handOverHint(int state, bool orAbove) {
    // Tested first, so the panel is looked up only while hints may run.
    if (!gamePlayHandler::showHelp) return;
    HintPanel* hints = findInterface<HintPanel>();
    if (!hints) return;
    const int showing = hints->hintShowing();
    // With state 1, a showing hint 3 is dismissed only if `orAbove` is set; hint 1 is dismissed
    // either way.
    if (showing == state || (orAbove && showing >= state)) hints->dismissHint();
}

void setActive(const sc::Ref<sc::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

// Looks the kind's number up in the registered enum. An unregistered enum or value gives an empty
// string, not null, so the result can go straight into a label.
const char* gamePlayHandler::kindName(effectTypes kind) {
    const sc::EnumInfo* kinds = sc::Registry::findEnum(typeid(effectTypes));
    const std::string* name = kinds ? kinds->nameOf(static_cast<int>(kind)) : nullptr;
    return name ? name->c_str() : "";
}

gamePlayHandler* gamePlayHandler::Instance() {
    return recordedOrFound(instance_, InstanceSearch::AlsoSwitchedOff);
}

// Awake reads selectedCarIndex and directPlayInGame, so a reset counts for a controller only if it
// comes before that controller wakes.
void gamePlayHandler::resetClassState() {
    instance_.reset();
    cameFromLvlComplete = false;
    selectedCarIndex = 0;
    selectedLevelIndex = 0;
    selectedLevelFromAry = 0;
    showHelp = true;
    directPlayInGame = false;
}

void gamePlayHandler::Reflect(sc::TypeBuilder<gamePlayHandler>& t) {
    using G = gamePlayHandler;
    t.field("isMoveFront", &G::isMoveFront)
        .field("isMoveBack", &G::isMoveBack)
        .field("isTiltFront", &G::isTiltFront)
        .field("isTiltBack", &G::isTiltBack)
        .field("isFireNormal", &G::isFireNormal)
        .field("isCrashed", &G::isCrashed)
        .field("TimeToSpawn", &G::TimeToSpawn)
        .field("nextBulletSpawnTimeAry", &G::nextBulletSpawnTimeAry)
        .field("weaponName", &G::weaponName)
        .field("vulcanProjectile", &G::vulcanProjectile)
        .field("vulcanMuzzle", &G::vulcanMuzzle)
        .field("vulcanImpact", &G::vulcanImpact)
        .field("soloGunProjectile", &G::soloGunProjectile)
        .field("soloGunMuzzle", &G::soloGunMuzzle)
        .field("soloGunImpact", &G::soloGunImpact)
        .field("sniperBeam", &G::sniperBeam)
        .field("sniperMuzzle", &G::sniperMuzzle)
        .field("sniperImpact", &G::sniperImpact)
        .field("seekerProjectile", &G::seekerProjectile)
        .field("seekerMuzzle", &G::seekerMuzzle)
        .field("seekerImpact", &G::seekerImpact)
        .field("plasmagunProjectile", &G::plasmagunProjectile)
        .field("plasmagunMuzzle", &G::plasmagunMuzzle)
        .field("plasmagunImpact", &G::plasmagunImpact)
        .field("plasmaBeam", &G::plasmaBeam)
        .field("plasmaBeamHeavy", &G::plasmaBeamHeavy)
        .field("lightningGunBeam", &G::lightningGunBeam)
        .field("flameRed", &G::flameRed)
        .field("laserImpulseProjectile", &G::laserImpulseProjectile)
        .field("laserImpulseMuzzle", &G::laserImpulseMuzzle)
        .field("laserImpulseImpact", &G::laserImpulseImpact)
        .field("plasmaBeamEnemy", &G::plasmaBeamEnemy)
        .field("seekerProjectileRobo", &G::seekerProjectileRobo)
        .field("isBeamType", &G::isBeamType)
        .field("blastEffect", &G::blastEffect)
        .field("camera2", &G::camera2)
        .field("emptyStar1", &G::emptyStar1)
        .field("emptyStar2", &G::emptyStar2)
        .field("emptyStar3", &G::emptyStar3)
        .field("star1", &G::star1)
        .field("star2", &G::star2)
        .field("star3", &G::star3)
        .field("glowImg", &G::glowImg)
        .field("starEffect1", &G::starEffect1)
        .field("starEffect2", &G::starEffect2)
        .field("starEffect3", &G::starEffect3)
        .field("fxType", &G::fxType)
        .field("m_TankMask", &G::m_TankMask)
        .field("enemyRegion", &G::enemyRegion)
        .field("healthBar", &G::healthBar)
        .field("timeBar", &G::timeBar)
        .field("timeCountTxt", &G::timeCountTxt)
        .field("levelTime", &G::levelTime)
        .field("defaultTime", &G::defaultTime)
        .field("camObj", &G::camObj)
        .field("destinationReached", &G::destinationReached)
        .field("destinationHit", &G::destinationHit)
        .field("isLevelComplete", &G::isLevelComplete)
        .field("isRunOver", &G::isRunOver)
        .field("tookDamage", &G::tookDamage)
        .field("star1Value", &G::star1Value)
        .field("star2Value", &G::star2Value)
        .field("star3Value", &G::star3Value)
        .field("cars", &G::cars)
        .field("canvasObj", &G::canvasObj)
        .field("moveF", &G::moveF)
        .field("moveB", &G::moveB)
        .field("tiltF", &G::tiltF)
        .field("tiltB", &G::tiltB)
        .field("fireBtn", &G::fireBtn)
        .field("helpParent", &G::helpParent)
        .field("btnsParent", &G::btnsParent)
        .field("help1", &G::help1)
        .field("help2", &G::help2)
        .field("help3", &G::help3)
        .field("isCamMoveBack", &G::isCamMoveBack)
        .field("camMoveSpeed", &G::camMoveSpeed)
        .field("playerCar", &G::playerCar)
        .field("enemyDamageValue", &G::enemyDamageValue)
        .field("gotStarCount", &G::gotStarCount)
        .field("carSaveMePosition", &G::carSaveMePosition)
        .field("blastObj", &G::blastObj)
        .op("moveFrontClick", &G::moveFrontClick)
        .op("moveBackClick", &G::moveBackClick)
        .op("tiltFrontClick", &G::tiltFrontClick)
        .op("tiltBackClick", &G::tiltBackClick)
        .op("fireClick", &G::fireClick)
        .op("NextWeapon", &G::NextWeapon)
        .op("PrevWeapon", &G::PrevWeapon)
        .op("pauseClick", &G::pauseClick)
        .op("resumeLevel", &G::resumeLevel)
        .op("showStars", &G::showStars)
        .op("GetClosestObject", &G::GetClosestObject)
        // Its first frame binds the camera followers' wheels before they take their offset.
        .order(-100);
}

// --- creation and first frame -------------------------------------------------------------------

void gamePlayHandler::Awake() {
    // Stays off until changeCamera switches it on: its follower takes its offset on its first
    // frame, and running now would fix that offset too early.
    setActive(camera2, false);
    instance_ = this;
    setActive(canvasObj, true);

    // Overrides the chosen truck with the fifth entry of `cars`. The range check below still
    // applies, so a shorter list ends in the logged error and a level without a truck.
    if (directPlayInGame) selectedCarIndex = 4;
    if (selectedCarIndex >= 0 && selectedCarIndex < static_cast<int>(cars.size()) && cars[selectedCarIndex]) {
        playerCar =
            sc::Instantiate(cars[selectedCarIndex], sc::Vec3(-4.41f, -6.62f, -1.81f), sc::Quat(1, 0, 0, 0));
        if (playerCar) {
            playerCar->SetActive(true);
            DebrisGuard::attach(*playerCar);
        }
    } else {
        sc::log::error("gamePlayHandler: no truck template for selectedCarIndex=" +
                       std::to_string(selectedCarIndex));
    }

    // Records this run and replays the kept ghost; its Start comes after this controller's.
    if (!GetComponent<GhostRace>()) gameObject().AddComponent<GhostRace>();

    setActive(helpParent, false);
    isLevelComplete = false;
    destinationReached = false;
    destinationHit = false;
    isCamMoveBack = false;
    // The same speed that an exit marker of camBackMoveTrigger gives back.
    camMoveSpeed = 10;

    // All the pieces of the result display begin hidden; showStars switches them on in steps.
    for (auto* star : {&emptyStar1, &emptyStar2, &emptyStar3, &star1, &star2, &star3, &starEffect1,
                       &starEffect2, &starEffect3, &glowImg})
        setActive(*star, false);
}

void gamePlayHandler::Start() {
    bindFollowers();

    // Level 7, for example, gets 130 s. Any other index keeps the levelTime the controller already
    // has.
    if (selectedLevelIndex >= 1 && selectedLevelIndex <= 10)
        levelTime = levelTimeFor(selectedLevelIndex, levelTime);
    // Taken after the table lookup, because levelTime counts down from here and showTime needs the
    // full length to divide by.
    defaultTime = levelTime;

    // Truck 3 starts with the heavy beam and 0.2 damage a hit instead of 1. The damage goes with
    // the truck, not the weapon: setKind leaves enemyDamageValue alone.
    if (selectedCarIndex == 3) {
        fxType = effectTypes::PlasmaBeamHeavy;
        enemyDamageValue = 0.2f;
    } else {
        fxType = effectTypes::Vulcan;
        enemyDamageValue = 1;
    }
    if (weaponName) weaponName->text = kindName(fxType);

    // resumeLevel adds 5 to x, so until another position is saved a replacement truck appears at x
    // = 5.
    carSaveMePosition = sc::Vec3(0, 0, 0);

    if (AudioClipManager* sounds = AudioClipManager::Instance()) sounds->Play(InGameSounds::BG);
    BGSoundManager::Instance()->SetVolume(30);
}

// Hands the truck's wheels to the follower on this object and to those on the second camera. It
// must run again whenever playerCar is replaced, or the followers keep pointing at the wheels of
// the old truck.
void gamePlayHandler::bindFollowers() {
    TruckController* truck = playerCar ? playerCar->GetComponent<TruckController>() : nullptr;
    if (!truck) return;
    CamFollower* followers[2] = {GetComponent<CamFollower>(),
                                 camera2 ? camera2->GetComponent<CamFollower>() : nullptr};
    for (CamFollower* follower : followers) {
        if (!follower) continue;
        follower->fw = truck->frontWheel2D;
        follower->bw = truck->backWheel2D;
    }
    // The truck is made at run time: a scene cannot name its wheels for the simpler follower either.
    if (CamFollower2* follower = camera2 ? camera2->GetComponent<CamFollower2>() : nullptr) {
        follower->fw = truck->frontWheel2D;
        follower->bw = truck->backWheel2D;
    }
}

// --- every frame --------------------------------------------------------------------------------

void gamePlayHandler::Update() {
    // The target is chosen first, so that a shot fired later in the frame aims by this frame's
    // blastObj. This and the next two steps go on after the run is over.
    GetClosestObject();
    crashIfOutsideLevel();
    removeLostDebris();
    levelKeys();
    // Past this point come only firing and the clock, so the time shown stands still once the run
    // is over.
    if (isRunOver) return;

    const float dt = sc::Time::deltaTime();
    // Continuous kinds make their beams or flames on the press, not on the fire timer.
    if (!isBeamType) automaticFire(dt);

    // The gamepad's fire button works like the key; both press and release every kind.
    if (sc::Input::GetKeyDown("space") || sc::Input::GetActionDown("fire")) fireClick(true);
    if (sc::Input::GetKeyUp("space") || sc::Input::GetActionUp("fire")) fireClick(false);

    // The clock stops at the destination, which leaves the bar's fill at the value showStars
    // rates.
    if (levelTime > 0 && !destinationReached) {
        levelTime -= dt;
        // Keeps a negative time away from formatTime: -0.1 s would round down to minute -1.
        if (levelTime < 0) levelTime = 0;
    }
    showTime();
}

// TimeToSpawn grows only while fire is held, and a release leaves it as it is. With an interval of
// 1 s and frames of 0.25 s, a shot sets it to 0.25, three more frames bring it to 1, and the
// fourth frame after the shot fires again.
void gamePlayHandler::automaticFire(float dt) {
    if (TimeToSpawn >= fireInterval()) {
        if (isFireNormal) {
            if (TruckController* truck = TruckController::Instance()) truck->Fire();
            TimeToSpawn = 0;
            // Counts the frame of the shot itself towards the next interval.
            TimeToSpawn += dt;
        }
    } else if (isFireNormal) {
        TimeToSpawn += dt;
    }
}

// The time scale is 0 while the pause screen is open, so this also keeps the weapon, restart and
// pause keys from acting behind it.
bool gamePlayHandler::playing() const {
    return !isRunOver && !isLevelComplete && !isCrashed && sc::Time::timeScale() > 0;
}

// Keys and gamepad buttons standing in for the on-screen weapon and pause buttons, R or the
// pad's Back (action "restart") for a restart, and the window's focus. The drive and tilt axes already
// include the keys and the stick. The result screens and the pause screen read their own keys.
void gamePlayHandler::levelKeys() {
    if (!playing()) return;
    if (sc::Input::GetActionDown("nextWeapon") || sc::Input::GetKeyDown("e")) NextWeapon();
    if (sc::Input::GetActionDown("prevWeapon") || sc::Input::GetKeyDown("q")) PrevWeapon();
    if (sc::Input::GetKeyDown("r") || sc::Input::GetActionDown("restart")) {
        restartLevel();
        // Leaves before the pause checks: openPause would set the time scale back to 0 just after
        // restartLevel set it to 1.
        return;
    }
    // Also a level that comes up while the window is away (the focus went during the load).
    const bool windowAway =
        gameObject().runtime().subsystem<sc::InputSystem>() && !sc::Input::windowFocused();
    // The key is tested before the window, so one frame opens at most one pause screen. Opening it
    // stops time, which makes playing() false, so a window that stays away does not open another
    // one each frame.
    if (sc::Input::GetActionDown("pause") || sc::Input::GetKeyDown("escape"))
        pauseClick();
    else if (windowAway)
        openPause(false);  // no ad for a player who only switched windows
}

void gamePlayHandler::restartLevel() {
    // Set before the load, so that the level begins at normal speed whatever scale was in force.
    sc::Time::setTimeScale(1);
    sc::Runtime& runtime = gameObject().runtime();
    runtime.LoadScene(runtime.activeSceneName());
}

// Crashes a truck that has left the track's bounds. It also takes those bounds, on its first call,
// and removeLostDebris relies on that having happened.
void gamePlayHandler::crashIfOutsideLevel() {
    if (!boundsTaken_) {
        // Taken here, not at the first frame: the level loader switches its levels on then.
        boundsTaken_ = true;
        // Asked for once, even if no bounds are found; a level without them then skips both this
        // check and the debris removal.
        levelBounds_ = LevelBounds::ofTrack(gameObject().runtime());
    }
    // Without the isCrashed test, a truck still lying outside would be logged and crashed again
    // each frame.
    if (!levelBounds_ || isCrashed) return;
    TruckController* truck = TruckController::Instance();
    if (!truck) return;
    const sc::Vec3 at = truck->transform().position();
    if (!levelBounds_->outside(sc::Vec2(at.x, at.y))) return;
    sc::log::info("truck left the level at x=" + std::to_string(at.x) + " y=" + std::to_string(at.y));
    truck->crashTruck(nullptr);
}

// The limit is measured down from the lowest edge of the track, so debris resting on the track
// itself stays.
void gamePlayHandler::removeLostDebris() {
    if (levelBounds_)
        LostDebris::removeBelow(gameObject().runtime(), levelBounds_->track.min.y - LostDebris::kBelowTrack);
}

void gamePlayHandler::showTime() {
    if (timeCountTxt) timeCountTxt->text = formatTime(levelTime);
    // The fill is the share of time left: 45 s of 90 s gives 0.5. rateStars compares this same
    // number with its thresholds.
    if (timeBar) timeBar->fillAmount = levelTime / defaultTime;
}

// Indexed by the kind's number. A kind beyond the end of the list gets 0, which makes
// automaticFire shoot on each frame that fire is held.
float gamePlayHandler::fireInterval() const {
    const auto index = static_cast<std::size_t>(fxType);
    return index < nextBulletSpawnTimeAry.size() ? nextBulletSpawnTimeAry[index] : 0.0f;
}

// Clears blastObj before looking for the truck, so that a level without one does not keep last
// frame's target. WeaponVolley and targetIsLiveShip read the result.
void gamePlayHandler::GetClosestObject() {
    blastObj.reset();
    TruckController* truck = TruckController::Instance();
    if (!truck) return;
    blastObj =
        AimSearch::closestAhead(truck->transform().position(), enemyRegion, m_TankMask, overlapScratch_);
}

// --- controls -----------------------------------------------------------------------------------

void gamePlayHandler::moveFrontClick(bool moveValue) {
    // A dropped press returns here, before the flag, the truck or the hints are touched.
    if (!buttonAllows(moveF)) return;
    isMoveFront = moveValue;
    // Letting go clears the truck's drive values, so that none of the forward drive is left over.
    if (!moveValue) {
        if (TruckController* truck = TruckController::Instance()) {
            truck->forwardMul = 0;
            truck->carMoveValue = 0;
        }
    }
    // Runs for the release as well as the press; either one dismisses hint 1.
    handOverHint(1, false);
}

void gamePlayHandler::moveBackClick(bool moveValue) {
    if (!buttonAllows(moveB)) return;
    isMoveBack = moveValue;
    // The reverse of moveFrontClick: the drive values are cleared on the press, so backing up does
    // not start from leftover forward drive, and a release only drops the flag.
    if (moveValue) {
        if (TruckController* truck = TruckController::Instance()) {
            truck->forwardMul = 0;
            truck->carMoveValue = 0;
        }
    }
    handOverHint(1, false);
}

void gamePlayHandler::tiltFrontClick(bool tiltValue) {
    if (!buttonAllows(tiltF)) return;
    isTiltFront = tiltValue;
    // Tilting answers hint 2, as driving answers hint 1; while another hint is showing, the panel
    // is left alone.
    handOverHint(2, false);
}

void gamePlayHandler::tiltBackClick(bool tiltValue) {
    if (!buttonAllows(tiltB)) return;
    isTiltBack = tiltValue;
    handOverHint(2, false);
}

// Fire has two paths. Ordinary kinds only set isFireNormal and leave the shots to automaticFire;
// continuous kinds fire right here on the press and are taken down on the release.
void gamePlayHandler::fireClick(bool clickStatus) {
    if (!buttonAllows(fireBtn)) return;
    if (clickStatus) TimeToSpawn = fireInterval();  // shoots at the next automatic-fire check
    isFireNormal = clickStatus;
    // Works out isBeamType from the kind in hand, which also covers the first kind, since Start
    // sets fxType without going through setKind.
    if (isContinuous(fxType)) {
        isBeamType = true;
        if (TruckController* truck = TruckController::Instance()) {
            // The beams or flames stay from the press until the release.
            if (clickStatus)
                truck->Fire();
            else
                truck->destroyPlasmaBeam();
        }
    } else {
        isBeamType = false;
    }
    // Firing dismisses hint 1 and any later one, so it also ends hints that driving and tilting do
    // not.
    handOverHint(1, true);
}

// Keeps the label and isBeamType in step with fxType. Update goes by isBeamType to decide whether
// the fire timer runs, so a kind changed without it could be fired in the wrong way.
void gamePlayHandler::setKind(effectTypes kind) {
    fxType = kind;
    if (weaponName) weaponName->text = kindName(fxType);
    isBeamType = isContinuous(fxType);
}

// Wraps round: the step after kind kindCount - 1 goes back to Vulcan.
void gamePlayHandler::NextWeapon() {
    const int next = static_cast<int>(fxType) + 1;
    setKind(next >= kindCount ? effectTypes::Vulcan : static_cast<effectTypes>(next));
}

// Stops at Vulcan instead of wrapping to the last kind, which keeps the number from falling below
// the first kind.
void gamePlayHandler::PrevWeapon() {
    setKind(fxType == effectTypes::Vulcan ? fxType : static_cast<effectTypes>(static_cast<int>(fxType) - 1));
}

void gamePlayHandler::pauseClick() {
    openPause(true);
}

// Stops time and opens the pause screen before any ad is asked for; without `askForAd` the ad
// manager is not even looked up.
void gamePlayHandler::openPause(bool askForAd) {
    sc::Time::setTimeScale(0);
    openLevelScreen(LevelScreenKind::Pause);
    if (AdManager* ads = askForAd ? AdManager::Instance() : nullptr) ads->ShowInterstitial();
}

// Replaces the truck with a new one near the last saved position. The run-over check comes before
// the old truck is destroyed, so a refused resume leaves it in place.
void gamePlayHandler::resumeLevel() {
    sc::log::info("gamePlayHander resumeLevel selectedCarIndex=" + std::to_string(selectedCarIndex));
    if (isRunOver) {
        sc::log::info("the run is over: no resume");
        return;
    }
    if (playerCar) sc::Destroy(playerCar.get());
    // Dropped by hand, so that playerCar is empty rather than naming the destroyed truck if no new
    // one can be made below.
    playerCar.reset();
    if (selectedCarIndex < 0 || selectedCarIndex >= static_cast<int>(cars.size()) || !cars[selectedCarIndex])
        return;
    // A saved x of 40 puts the new truck at 45, with y and z unchanged.
    playerCar =
        sc::Instantiate(cars[selectedCarIndex], carSaveMePosition + sc::Vec3(5, 0, 0), sc::Quat(1, 0, 0, 0));
    if (!playerCar) return;
    playerCar->SetActive(true);
    DebrisGuard::attach(*playerCar);
    if (TruckController* truck = playerCar->GetComponent<TruckController>()) {
        // Turns health out of 100 into a fill from 0 to 1: 80 shows as 0.8.
        if (healthBar) healthBar->fillAmount = truck->Health / 100;
    }
    bindFollowers();
}

// --- hits ---------------------------------------------------------------------------------------

void gamePlayHandler::playerBulletHitCheck(sc::Collider2D& collider, bool isBlast, bool /*hitWithCar*/) {
    // The damage is the amount Start chose for the truck. The third argument of this method has no
    // effect on the hit.
    HitDispatch::hit(collider, enemyDamageValue, isBlast);
}

// Pushes the body straight away from the explosion with a fixed strength of 20000; the force and
// radius arguments are not used, so distance does not weaken the push.
void gamePlayHandler::AddExplosionForce(sc::Rigidbody2D& body, float /*explosionForce*/,
                                        sc::Vec3 explosionPosition, float /*explosionRadius*/) {
    sc::log::info("AddExplosionForce");
    const sc::Vec3 p = body.transform().position();
    const sc::Vec3 away = p - explosionPosition;
    // Measured with z, while the force has only x and y: an offset of (3, 0, 4) has length 5 and
    // gives 12000 along x.
    const float length = glm::length(away);
    // A body exactly at the centre has no direction to go, and the division below needs a length
    // above zero.
    if (length <= 0) return;
    body.AddForce(sc::Vec2(away.x, away.y) / length * 20000.0f);
}

// --- star routine -------------------------------------------------------------------------------

int gamePlayHandler::rateStars(float fill) const {
    // Goes from the highest threshold down and takes the first one reached, so the values must
    // rise from star1Value to star3Value. With 0.2, 0.4 and 0.6, a fill of 0.5 gives two stars.
    if (fill >= star3Value) {
        sc::log::info("got 3stars");
        return 3;
    }
    if (fill >= star2Value) {
        sc::log::info("got 2stars");
        return 2;
    }
    if (fill >= star1Value) {
        sc::log::info("got 1stars");
        return 1;
    }
    return 0;
}

namespace {

void popStar(const sc::Ref<sc::SceneObject>& star) {
    if (!star) return;
    star->SetActive(true);
    // Full size is set first, because the tween starts at four times the size and has to settle at
    // 1.
    star->transform().setLocalScale(sc::Vec3(1, 1, 1));
    sc::Tween::ScaleFrom(*star, {4, 4}, {.time = 0.3f, .delay = 0, .ease = sc::EaseType::easeOutBack});
}

}  // namespace

// Each co_await lets the game run on for that many seconds. After waitTime, three stars take 0.1 +
// 0.4 + 0.4 + 0.3 + 2.0 = 3.2 s until the result screen opens, and no stars take 2.1 s.
sc::Routine gamePlayHandler::showStars(float waitTime) {
    // Rated before the first wait, so later changes to the bar do not count. Without a bar the
    // fill is taken as 0.
    gotStarCount = rateStars(timeBar ? timeBar->fillAmount : 0.0f);
    co_await sc::Wait{waitTime};

    for (auto* slot : {&glowImg, &emptyStar1, &emptyStar2, &emptyStar3}) {
        if (!*slot) continue;
        (*slot)->SetActive(true);
        (*slot)->transform().setLocalScale(sc::Vec3(1, 1, 1));
        sc::Tween::ScaleFrom(**slot, {0, 0}, {.time = 0.1f, .ease = sc::EaseType::linear});
    }
    // As long as the tween above, so the empty slots have reached full size before the first star
    // lands.
    co_await sc::Wait{0.1f};

    sc::log::info("got star count=" + std::to_string(gotStarCount));
    if (gotStarCount >= 1) {
        popStar(star1);
        // Matches the 0.3 s of popStar, so the effect appears when the star has settled.
        co_await sc::Wait{0.3f};
        setActive(starEffect1, true);
        co_await sc::Wait{0.1f};
    }
    if (gotStarCount >= 2) {
        popStar(star2);
        co_await sc::Wait{0.3f};
        setActive(starEffect2, true);
        co_await sc::Wait{0.1f};
    }
    if (gotStarCount == 3) {
        popStar(star3);
        co_await sc::Wait{0.3f};
        setActive(starEffect3, true);
    }
    co_await sc::Wait{2.0f};
    openLevelScreen(LevelScreenKind::Complete);
}

// --- weapon templates ---------------------------------------------------------------------------

const sc::TemplateRef& gamePlayHandler::projectileTemplate(effectTypes kind) const {
    // The table holds pointers to members; applying one to this controller gives its own template.
    // A kind outside the table uses the first row.
    return this->*weaponKindTemplates(kind).projectile;
}

// Null means that the kind's row names no muzzle flash. A pointer that is not null can still lead
// to an empty template, which is why WeaponVolley tests both.
const sc::TemplateRef* gamePlayHandler::muzzleTemplate(effectTypes kind) const {
    sc::TemplateRef gamePlayHandler::*muzzle = weaponKindTemplates(kind).muzzle;
    return muzzle ? &(this->*muzzle) : nullptr;
}

const sc::TemplateRef& gamePlayHandler::impactTemplate(effectTypes kind) const {
    return this->*weaponKindTemplates(kind).impact;
}

// Tells whether blastObj is a ship that still stands. An object without a ShipTarget is no ship
// here, and a destroyed one no longer counts, so WeaponVolley falls back to its aim points.
bool gamePlayHandler::targetIsLiveShip(bool onShipLayer) const {
    const sc::SceneObject* target = blastObj.get();
    if (!target) return false;
    if (onShipLayer && target->layer() != sc::Runtime::current().project().layerIndex("EnemyShip"))
        return false;
    const ShipTarget* ship = target->GetComponent<ShipTarget>();
    return ship && !ship->shipDestroyed();
}

// --- helpers ------------------------------------------------------------------------------------

float gamePlayHandler::levelTimeFor(int level, float fallback) {
    // Guards the index below: level 0 would become -1 and, as a size_t, a huge number.
    if (level < 1 || level > 10) return fallback;
    return kLevelTable[static_cast<std::size_t>(level - 1)].time;
}

float gamePlayHandler::levelParFor(int level, float fallback) {
    if (level < 1 || level > 10) return fallback;
    return kLevelTable[static_cast<std::size_t>(level - 1)].par;
}

// Rounds down to whole seconds: 75.9 s gives 1 minute and 15 seconds, "01:15". During the last
// second the text already reads "00:00" while the clock still runs.
std::string gamePlayHandler::formatTime(float seconds) {
    const int minutes = static_cast<int>(std::floor(seconds / 60));
    const int rest = static_cast<int>(std::floor(std::fmod(seconds, 60.0f)));
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, rest);
    return text;
}

}  // namespace game
