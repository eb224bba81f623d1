#include "game/autoplay/AutoPilot.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "game/enemies/EnemyShot.h"
#include "game/gameplay/TruckController.h"
#include "game/gameplay/gamePlayHandler.h"
#include "game/level/helpController.h"
#include "game/progress/StoreManager.h"
#include "game/screens/LevelComplete.h"
#include "game/screens/LevelFail.h"
#include "game/screens/crashPage.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/ui/Button.h"

namespace game {

namespace {

// What the guns are for: the tags the hit dispatch knows.
constexpr std::array<std::string_view, 9> kTargetTags{"crates",    "barrels", "door", "oilTank", "Enemy",
                                                      "EnemyShip", "JunkCar", "robo", "BigRobo"};
constexpr float kSightRange = 26;        // world units ahead the guns open fire
constexpr float kGunHeight = 1.2f;       // world units above the truck's origin, about the barrels
constexpr float kLookAhead = 6;          // world units ahead of the truck where a gap is looked for
constexpr float kGroundProbe = 14;       // world units below the look-ahead point that count as ground
constexpr float kAirLimit = 6;           // degrees of lean tolerated in the air
constexpr float kGroundLimit = 32;       // degrees of lean tolerated on the ground (slopes lean too)
constexpr float kLeanLookAhead = 0.35f;  // s of turning taken into account
constexpr float kCreepSpeed = 3;         // world units per second when rolling into the test gap
constexpr float kApproachSpeed = 8;      // world units per second from the save point to the gap
constexpr float kBlockedSpeed = 0.5f;    // world units per second below which the truck is not moving
constexpr float kBlockedTime = 1.5f;     // s not moving before it backs off
constexpr float kBlockedFiringTime = 3;  // s not moving while shooting before it backs off
constexpr float kReverseTime = 0.8f;     // s of driving back
constexpr float kStandOff = 2.5f;        // world units between the truck's nose and a target it shoots at
// Over a crest, a drop or the foot of a ramp the truck would leave the road at full speed and land
// on its nose or roof: with such a bend of the road ahead it keeps to kRoughSpeed. A gap ahead is
// no bend: it is crossed at speed.
// Braking from top speed to kRoughSpeed takes about 30 units: the probes reach that far.
constexpr std::array<float, 8> kRoughProbes{1, 5, 9, 13, 17, 21, 26, 31};  // world units ahead of the truck
constexpr std::array<float, 4> kRunUpProbes{36, 41, 46, 51};               // where a gap ahead needs speed
constexpr float kRoughBend = 0.22f;  // change of rise per unit between two stretches that is a bend
constexpr float kRoughSpeed = 19;    // world units per second
constexpr float kRoughBrake = 25;    // world units per second above which it brakes
// The road, the ferries and lifts lie on layer 0 ("Default"); an enemy standing on the road is no bend.
constexpr sc::LayerMask kRoadLayers{1u};
// A spaceship flies 10 units up, out of the level line of the guns; the weapons turn towards it
// by themselves once it is the level's aim target, so the driver only has to hold fire and keep
// it within reach. It pulls ahead at 25 units/s whenever the truck comes within 15 units and
// drops back at 5 units/s once 30 or more ahead. A beam (the shortest reaches 18 units from its
// fire point) needs it close: slowing to below its 25 while closer than kBeamShipGap keeps it
// just ahead. Shots lag a ship that races ahead: holding back to a crawl while it is closer than
// kShotShipGap lets it drop back slowly into them.
constexpr float kShipReach = 36;       // world units from the truck to a ship worth shooting at
constexpr float kBeamShipGap = 15.5f;  // world units along x a beam keeps behind the ship
constexpr float kBeamShipSpeed = 22;   // world units per second while closer than that
constexpr float kShotShipGap = 28;     // world units along x shots keep behind the ship
constexpr float kShotShipSpeed = 6;    // world units per second while closer than that

float signedAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a > 180) a -= 360;
    if (a <= -180) a += 360;
    return a;
}

bool live(const sc::Component* c) {
    return c && c->gameObject().activeInHierarchy();
}

}  // namespace

void AutoPilot::Reflect(sc::TypeBuilder<AutoPilot>& t) {
    t.field("fallAfterSavePoint", &AutoPilot::fallAfterSavePoint)
        .field("giveUpAfter", &AutoPilot::giveUpAfter)
        .field("quitDelay", &AutoPilot::quitDelay)
        .field("quitAtResult", &AutoPilot::quitAtResult);
}

std::string AutoPilot::resultLine(int level, const std::string& result, int stars, float timeLeft,
                                  int coins) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", static_cast<double>(timeLeft));
    return "level=" + std::to_string(level) + " result=" + result + " stars=" + std::to_string(stars) +
           " timeLeft=" + seconds + " coins=" + std::to_string(coins);
}

std::string AutoPilot::statsLine(float timeUsed, float damage, int crashes, int shotsAtTruck, float truckX) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "autoplay stats: timeUsed=%.1f damage=%.0f crashes=%d shotsAtTruck=%d truckX=%.1f",
                  static_cast<double>(timeUsed), static_cast<double>(damage), crashes, shotsAtTruck,
                  static_cast<double>(truckX));
    return text;
}

void AutoPilot::begin(gamePlayHandler& level) {
    driving_ = &level;
    startCoins_ = StoreManager::GetCoins();
    startTime_ = sc::Time::time();
    reported_ = false;
    weaponStep_ = 0;
    fellOnce_ = false;
    resumePressed_ = false;
    blocked_ = 0;
    reversing_ = 0;
    watched_ = nullptr;
    damage_ = 0;
    crashes_ = 0;
    wasCrashed_ = false;
    firedAtStart_ = EnemyShot::firedCount();
}

void AutoPilot::countDamage() {
    const TruckController* truck = TruckController::Instance();
    if (!truck) return;
    if (truck != watched_) {
        watched_ = truck;
        lastHealth_ = truck->Health;
        return;
    }
    if (truck->Health < lastHealth_) damage_ += lastHealth_ - truck->Health;
    lastHealth_ = truck->Health;
}

void AutoPilot::Update() {
    gamePlayHandler* level = gamePlayHandler::Instance();
    if (level && driving_.get() != level) begin(*level);
    if (reported_) {
        if (!quitAtResult) return;
        quitIn_ -= sc::Time::unscaledDeltaTime();
        if (quitIn_ <= 0 && !gameObject().runtime().quitRequested())
            gameObject().runtime().requestQuit(exitCode_, line_);
        return;
    }
    if (!level) return;
    countDamage();
    if (level->isCrashed && !wasCrashed_) ++crashes_;
    wasCrashed_ = level->isCrashed;
    if (reportWhenOver(*level)) return;
    if (level->isCrashed) {
        fellOnce_ = fellOnce_ || fallAfterSavePoint;
        pressResume();
        return;
    }
    resumePressed_ = false;
    if (answerHint(*level)) return;
    TruckController* truck = TruckController::Instance();
    if (!truck || level->destinationReached) return;
    steer(*level, *truck);
    tilt(*level, *truck);
    shoot(*level, *truck);
}

bool AutoPilot::answerHint(gamePlayHandler& level) {
    helpController* hints = helpController::Instance();
    if (!hints || !hints->isHelpShown) return false;
    // The hinted button, pressed as the player would; the press also dismisses the hint.
    switch (hints->helpState) {
        case 1:
            level.moveFrontClick(true);
            break;
        case 2:
            level.tiltBackClick(true);
            break;
        default:
            level.fireClick(true);
            break;
    }
    return true;
}

void AutoPilot::steer(gamePlayHandler& level, TruckController& truck) {
    const sc::Rigidbody2D* body = truck.rb.get();
    const float speed = body ? body->velocity().x : 0.0f;
    bool forward = true;
    bool back = false;
    // Blocked (by a wreck or an obstacle the guns cannot reach): back off a little, then ram.
    const float dt = sc::Time::deltaTime();
    if (reversing_ > 0) {
        reversing_ -= dt;
        forward = false;
        back = true;
    } else if (std::abs(speed) < kBlockedSpeed) {
        // Shooting at what blocks the road gets longer before the truck backs off and rams; the
        // guns are let go too, so a beam that lost its target starts afresh.
        blocked_ += dt;
        if (blocked_ > (level.isFireNormal ? kBlockedFiringTime : kBlockedTime)) {
            blocked_ = 0;
            reversing_ = kReverseTime;
            if (level.isFireNormal) level.fireClick(false);
        }
    } else {
        blocked_ = 0;
    }
    if (fallAfterSavePoint && !fellOnce_ && reversing_ <= 0 && level.carSaveMePosition != sc::Vec3(0, 0, 0)) {
        // Past the save point: slow enough to stop at an edge, then roll in at a walking pace.
        const float limit = gapAhead(truck) ? kCreepSpeed : kApproachSpeed;
        back = speed > limit * 1.5f;
        forward = speed < limit;
    }
    if (reversing_ <= 0 && bendAhead(truck)) {
        if (speed > kRoughSpeed) forward = false;
        if (speed > kRoughBrake) back = true;
    }
    // Close to a target the truck holds back and lets the guns work: a beam pressed into its
    // target loses it.
    const float target = targetDistance(truck);
    if (target >= 0 && target < kStandOff && reversing_ <= 0) forward = false;
    if (const sc::SceneObject* ship = shipInReach(level, truck); ship && reversing_ <= 0) {
        const float gap = ship->transform().position().x - truck.transform().position().x;
        const bool beam = gamePlayHandler::isContinuous(level.fxType);
        if (gap < (beam ? kBeamShipGap : kShotShipGap) && speed > (beam ? kBeamShipSpeed : kShotShipSpeed))
            forward = false;
    }
    if (level.isMoveBack != back) level.moveBackClick(back);
    if (level.isMoveFront != forward) level.moveFrontClick(forward);

    // Try the weapon buttons once: one kind up, then back to the kind the truck started with.
    if (weaponStep_ == 0 && speed > 4) {
        level.NextWeapon();
        weaponStep_ = 1;
    } else if (weaponStep_ == 1) {
        level.PrevWeapon();
        weaponStep_ = 2;
    }
}

void AutoPilot::tilt(gamePlayHandler& level, TruckController& truck) {
    const sc::Rigidbody2D* body = truck.rb.get();
    const float spin = body ? body->angularVelocity() : 0.0f;
    const float lean = signedAngle(truck.transform().eulerAngles().z) + spin * kLeanLookAhead;
    const float limit = truck.grounded() ? kGroundLimit : kAirLimit;
    // Positive lean is nose up: tilting forward turns the nose down.
    const bool front = lean > limit;
    const bool back = lean < -limit;
    if (level.isTiltFront != front) level.tiltFrontClick(front);
    if (level.isTiltBack != back) level.tiltBackClick(back);
}

void AutoPilot::shoot(gamePlayHandler& level, TruckController& truck) {
    const bool fire = targetDistance(truck) >= 0 || shipInReach(level, truck);
    if (level.isFireNormal != fire) level.fireClick(fire);
}

float AutoPilot::targetDistance(const TruckController& truck) const {
    const sc::Vec3 p = truck.transform().position();
    const sc::RaycastHit2D hit = sc::Physics2D::Raycast(sc::Vec2(p.x + 2.5f, p.y + kGunHeight),
                                                        sc::Vec2(1, 0), kSightRange, truck.bulletHitMask);
    if (!hit) return -1;
    const std::string& tag = hit.collider->gameObject().tag();
    for (std::string_view t : kTargetTags) {
        if (tag == t) return hit.distance;
    }
    return -1;
}

const sc::SceneObject* AutoPilot::shipInReach(const gamePlayHandler& level,
                                              const TruckController& truck) const {
    if (!level.targetIsLiveShip(true)) return nullptr;
    const sc::SceneObject* ship = level.blastObj.get();
    const float d = glm::distance(ship->transform().position(), truck.transform().position());
    return d < kShipReach ? ship : nullptr;
}

bool AutoPilot::bendAhead(const TruckController& truck) const {
    const sc::Vec3 p = truck.transform().position();
    std::array<float, kRoughProbes.size()> height{};
    const auto ground = [&](float ahead) {
        return sc::Physics2D::Raycast(sc::Vec2(p.x + ahead, p.y + 10), sc::Vec2(0, -1), 30, kRoadLayers);
    };
    for (float ahead : kRunUpProbes) {
        if (!ground(ahead)) return false;
    }
    for (std::size_t i = 0; i < kRoughProbes.size(); ++i) {
        const sc::RaycastHit2D hit = ground(kRoughProbes[i]);
        if (!hit) return false;
        height[i] = hit.point.y;
    }
    for (std::size_t i = 2; i < kRoughProbes.size(); ++i) {
        const float before = (height[i - 1] - height[i - 2]) / (kRoughProbes[i - 1] - kRoughProbes[i - 2]);
        const float after = (height[i] - height[i - 1]) / (kRoughProbes[i] - kRoughProbes[i - 1]);
        if (std::abs(after - before) > kRoughBend) return true;
    }
    return false;
}

bool AutoPilot::gapAhead(const TruckController& truck) const {
    const sc::Vec3 p = truck.transform().position();
    const sc::RaycastHit2D hit = sc::Physics2D::Raycast(sc::Vec2(p.x + kLookAhead, p.y + 1), sc::Vec2(0, -1),
                                                        kGroundProbe, truck.bulletHitMask);
    return !hit;
}

void AutoPilot::pressResume() {
    crashPage* page = crashPage::Instance();
    if (resumePressed_ || !live(page) || !page->WatchResumeLevel) return;
    sc::SceneObject& object = *page->WatchResumeLevel;
    const sc::Button* button = object.GetComponent<sc::Button>();
    if (!button || !button->interactable || !object.activeInHierarchy()) return;
    for (const sc::ButtonCall& call : button->onClick)
        call.invoke(object.path());
    resumePressed_ = true;
}

bool AutoPilot::reportWhenOver(gamePlayHandler& level) {
    if (LevelComplete* complete = LevelComplete::Instance(); live(complete)) {
        finish(level, "complete", complete->stars(), 0);
        return true;
    }
    if (live(LevelFail::Instance())) {
        finish(level, "fail", 0, 1);
        return true;
    }
    if (sc::Time::time() - startTime_ > static_cast<double>(level.defaultTime + giveUpAfter)) {
        finish(level, "stuck", 0, 1);
        return true;
    }
    return false;
}

void AutoPilot::finish(gamePlayHandler& level, const std::string& result, int stars, int exitCode) {
    reported_ = true;
    line_ = resultLine(gamePlayHandler::selectedLevelIndex, result, stars, level.levelTime,
                       StoreManager::GetCoins() - startCoins_);
    exitCode_ = exitCode;
    quitIn_ = quitDelay;
    sc::log::info("autoplay: " + line_);
    const TruckController* truck = TruckController::Instance();
    sc::log::info(statsLine(static_cast<float>(sc::Time::time() - startTime_), damage_, crashes_,
                            EnemyShot::firedCount() - firedAtStart_,
                            truck ? truck->transform().position().x : 0.0f));
}

}  // namespace game
