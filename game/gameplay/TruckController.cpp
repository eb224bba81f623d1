/*
 * Drives the player's truck, takes its damage and turns it into a wreck. Each physics step
 * FixedUpdate reads the pedals and tilt from the input axes and from the level's button flags,
 * then turns them into forces on the 2D body. gamePlayHandler holds the shared run state: contacts
 * and triggers set its flags, and the next steps obey them. A crash removes the 2D physics first
 * and adds 3D bodies a moment later, after which a result screen opens. Delayed steps go through
 * Invoke, so they run well after the call that planned them.
 */
#include "game/gameplay/TruckController.h"

#include <algorithm>
#include <cmath>

#include "game/ClassInstance.h"
#include "game/audio/AudioClipManager.h"
#include "game/audio/BGSoundManager.h"
#include "game/audio/BreakSound.h"
#include "game/audio/SETTINGUTILS.h"
#include "game/gameplay/Blast.h"
#include "game/gameplay/DebrisFlight.h"
#include "game/gameplay/FindInterface.h"
#include "game/gameplay/HintPanel.h"
#include "game/gameplay/LevelScreens.h"
#include "game/gameplay/TruckDriveFields.h"
#include "game/gameplay/WeaponVolley.h"
#include "game/gameplay/gamePlayHandler.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Collision2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics2d/WheelJoint2D.h"
#include "platform/physics3d/BoxCollider.h"
#include "platform/physics3d/MeshCollider.h"
#include "platform/physics3d/Physics.h"
#include "platform/physics3d/Rigidbody.h"
#include "platform/physics3d/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"

namespace game {

namespace {

constexpr float kTiltTorque = 200;    // per source, clockwise for a forward tilt
constexpr float kRamDamage = 5;       // health the truck loses per collision with a hard target
constexpr float kBlastRamSpeed = 20;  // x speed above which a ram is a blast hit

// Driving, in multiples of the truck's own drive force and in world units per second.
constexpr float kCoastBrake = 0.5f;      // no pedal on the ground: the truck rolls out
constexpr float kArrivalTopSpeed = 30;   // the self-driven run to the stop line stays
constexpr float kArrivalLowSpeed = 25;   //   between these two speeds
constexpr float kArrivalBrake = 2;       // above the band
constexpr float kArrivalPush = 5;        // below the band
constexpr float kStopBrake = 5;          // past the stop line, until it stands
constexpr float kRollingSpeed = 1;       // slower than this the truck counts as standing
constexpr float kIdleSpeed = 1.5f;       // the idle motor sound starts below this
constexpr float kCameraPullBack = 100;   // camera distance change while the level pulls it back
constexpr float kCameraSpeedLimit = 20;  // the follow distance grows with speed up to this

sc::Vec2 planar(const sc::Vec3& v) {
    return {v.x, v.y};
}

// The bar's fill is a share of 100, not of maxHealth: a health of 75 fills it to 0.75.
void setHealthBar(gamePlayHandler* level, float health) {
    if (level && level->healthBar) level->healthBar->fillAmount = health / 100;
}

}  // namespace

TruckController* TruckController::Instance() {
    return recordedOrFound(instance_, InstanceSearch::ActiveOnly);
}

// The wheels are children with bodies of their own and no tag: the truck is up the hierarchy.
TruckController* TruckController::ownerOf(const sc::SceneObject& part) {
    return part.GetComponentInParent<TruckController>();
}

// Both belong to the class and not to one truck, so they would outlive the truck that filled them.
void TruckController::resetClassState() {
    instance_.reset();
    destroyPlasma.clear();
}

void TruckController::Reflect(sc::TypeBuilder<TruckController>& t) {
    using T = TruckController;
    // crashTruck passes "showCrashPage" and "showLevelFail" to Invoke as text, so those two
    // operation names must change together with it.
    reflectTruckDriveFields(t);
    t.field("idleAudio", &T::idleAudio)
        .field("accelAudio", &T::accelAudio)
        .field("pitch", &T::pitch)
        .field("projectile", &T::projectile)
        .field("muzzle", &T::muzzle)
        .field("obstacleObj", &T::obstacleObj)
        .op("stopAllSounds", &T::stopAllSounds)
        .op("Fire", &T::Fire)
        .op("destroyPlasmaBeam", &T::destroyPlasmaBeam)
        .op("addRigidBody", &T::addRigidBody)
        .op("showCrashPage", &T::showCrashPage)
        .op("showLevelFail", &T::showLevelFail)
        .op("showLevelCompelte", &T::showLevelCompelte)
        .op("showLevelCompleteTest", &T::showLevelCompleteTest);
}

// --- creation and first frame -------------------------------------------------------------------

void TruckController::Awake() {
    // Recorded first, so that Instance() has its answer at hand for whatever asks during the rest
    // of the start.
    instance_ = this;
    if (gamePlayHandler* level = gamePlayHandler::Instance()) level->isCrashed = false;

    AudioClipManager* sounds = AudioClipManager::Instance();
    // A level started straight from the command line has no screen that loaded the switches yet.
    SETTINGUTILS::GetSaved_SoundStatus();
    SETTINGUTILS::GetSaved_MusicStatus();
    // Read only after the saved switches are loaded above; earlier it could show a stale setting.
    const bool muted = !SETTINGUTILS::sound;
    // The source is made even when there is no clip to play, so the two audio members are set
    // either way. With sound switched off the loops are muted, not left out.
    auto makeLoop = [&](InGameSounds sound, bool play) {
        sc::AudioSource* source = gameObject().AddComponent<sc::AudioSource>();
        source->playOnAwake = false;
        source->loop = true;
        source->volume = 1;
        source->bus = sc::AudioBus::Engine;
        source->mute = muted;
        const int entry = static_cast<int>(sound);
        if (sounds && sounds->canPlay(entry)) source->clip = sounds->Sounds[static_cast<std::size_t>(entry)];
        if (play) source->Play();
        return source;
    };
    // The accelerator loop runs from the start and is shaped by its pitch alone. The idle loop
    // waits until motorSound finds the truck slow with no pedal pressed.
    accelAudio = makeLoop(InGameSounds::Accelerate, true);
    idleAudio = makeLoop(InGameSounds::CarIdle, false);
}

void TruckController::Start() {
    rb = GetComponent<sc::Rigidbody2D>();
    // Fire and aim points are invisible markers.
    for (const auto* points : {&m_FireTransform, &FireTransformDirectionObjs}) {
        for (const sc::Ref<sc::SceneObject>& point : *points) {
            if (!point) continue;
            if (auto* mesh = point->GetComponent<sc::MeshRenderer>()) mesh->setEnabled(false);
        }
    }
}

// --- every physics step -------------------------------------------------------------------------

bool TruckController::hintHoldsTheGame() {
    // Searched for only while no panel is held. HintPanel is not a component itself, so the panel
    // is kept as one and cast back at each use.
    if (!hintPanel_) hintPanel_ = dynamic_cast<sc::Component*>(findInterface<HintPanel>());
    const auto* hints = dynamic_cast<const HintPanel*>(hintPanel_.get());
    return hints && hints->hintHoldsTheGame();
}

void TruckController::FixedUpdate() {
    gamePlayHandler* level = gamePlayHandler::Instance();
    // While the run is over or a hint is up, no force, torque or input is handled, and the
    // accelerator loop drops to pitch 0. The body itself is not stopped here.
    if ((level && (level->isCrashed || level->isLevelComplete || level->isRunOver)) || hintHoldsTheGame()) {
        pitch = 0;
        if (accelAudio) accelAudio->pitch = 0;
        return;
    }
    sc::Rigidbody2D* body = rb.get();
    if (!body) return;

    const sc::Vec2 velocity = body->velocity();
    const float speed = glm::length(velocity);
    // Runs before this step's input is read, so it judges the pedals by the values of the step
    // before.
    motorSound(speed);

    grounded_ = groundTest();
    forwardMul = sc::Input::GetAxis("Vertical");
    TiltingMul = sc::Input::GetAxis("Horizontal");
    driveValues();

    // The truck's own forward axis, so that drive and brake forces follow the slope it stands on.
    const sc::Vec2 right = planar(transform().right());
    const bool reached = level && level->destinationReached;
    const bool hit = level && level->destinationHit;
    if (!reached) {
        if (grounded_) {
            // The input axis and the level's buttons push separately and add up: both at full give
            // twice the force.
            body->AddForce(right * forwardMul * force);
            body->AddForce(right * carMoveValue * force);
        }
        const bool reverse = forwardMul < 0 || carMoveValue < 0;
        // At most one of these limits acts per step, the top speed first. With topSpeed 30,
        // reversing while rolling forward at 20 brakes with the drive force, and reversing at 12
        // is cut straight to 10. The speed limits also hold in the air; the drive pushes above and
        // the coasting brake need ground.
        if (speed > static_cast<float>(topSpeed)) {
            body->setVelocity(glm::normalize(velocity) * static_cast<float>(topSpeed));
        } else if (reverse && speed > static_cast<float>(topSpeed / 2) && velocity.x > 0) {
            body->AddForce(-right * force);
        } else if (reverse && speed > static_cast<float>(topSpeed / 3)) {
            body->setVelocity(glm::normalize(velocity) * (static_cast<float>(topSpeed) / 3));
        } else if (forwardMul == 0 && carMoveValue == 0 && velocity.x > kRollingSpeed && grounded_) {
            body->AddForce(-kCoastBrake * right * force);
        }
    } else if (!hit) {
        // Arrival run: the truck drives itself to the stop line whatever the buttons do.
        if (velocity.x > kArrivalTopSpeed)
            body->AddForce(-kArrivalBrake * right * force);
        else if (velocity.x < kArrivalLowSpeed)
            body->AddForce(kArrivalPush * right * force);
    } else if (velocity.x > kRollingSpeed) {
        // The speed check ends the braking at walking pace; without it the force would go on to
        // push the truck backwards.
        body->AddForce(-kStopBrake * right * force);
    }

    // Negative torque turns clockwise. Axis and buttons count separately, so both forward give
    // -400, and one against the other cancels out. Tilting needs no ground, and it stays available
    // during the arrival run.
    if (TiltingMul > 0) body->AddTorque(-kTiltTorque);
    if (TiltingMul < 0) body->AddTorque(kTiltTorque);
    if (carTiltValue > 0) body->AddTorque(-kTiltTorque);
    if (carTiltValue < 0) body->AddTorque(kTiltTorque);

    // The pull-back replaces the speed value and is not added to it. Otherwise the sideways speed
    // counts in either direction: -8 gives 8, and 35 gives 20.
    camZChange = level && level->isCamMoveBack ? kCameraPullBack
                                               : std::clamp(std::fabs(velocity.x), 0.0f, kCameraSpeedLimit);
}

void TruckController::motorSound(float speed) {
    // The share of top speed, so 15 out of 30 gives pitch 0.5. topSpeed divides here and must not
    // be zero.
    pitch = std::clamp(speed / static_cast<float>(topSpeed), 0.0f, 1.0f);
    if (accelAudio) accelAudio->pitch = pitch;
    sc::AudioSource* idle = idleAudio.get();
    if (!idle) return;
    // Any pedal silences the idle loop. It returns only with all pedals released and the speed
    // below kIdleSpeed, so a truck that coasts fast has no idle sound. The isPlaying checks keep
    // the loop from being restarted at each step.
    if ((forwardMul != 0 || carMoveValue != 0) && idle->isPlaying()) {
        idle->Stop();
    } else if (forwardMul == 0 && carMoveValue == 0 && !idle->isPlaying() && speed < kIdleSpeed) {
        if (AudioClipManager* sounds = AudioClipManager::Instance()) sounds->Play(InGameSounds::CarIdle);
        idle->Play();
    }
}

// Casts a short ray along the truck's own down direction from just outside the rim of the wheel in
// bkcol, so that it does not start inside that wheel's collider. For a radius of 0.5 it covers
// 0.55 to 0.75 below the hub. A truck lying on its roof therefore points the ray at the sky.
// Without that wheel the truck counts as airborne.
bool TruckController::groundTest() const {
    const sc::CircleCollider2D* wheel = bkcol.get();
    if (!wheel) return false;
    const sc::Vec3 up = transform().up();
    const sc::Vec3 origin = wheel->transform().position() - up * (wheel->radius() + 0.05f);
    return static_cast<bool>(
        sc::Physics2D::Raycast(planar(origin), planar(-up), 0.2f, sc::LayerMask::everything()));
}

// The drive and tilt values step by exactly 0.1 as 32-bit floats: holding forward then
// alternates just above 1 and just above 0.9, and letting go of back leaves the value
// alternating between about -0.1 and a tiny positive number instead of settling at 0.
void TruckController::driveValues() {
    gamePlayHandler* level = gamePlayHandler::Instance();
    const bool front = level && level->isMoveFront;
    const bool back = level && level->isMoveBack;
    // Forward builds up over about ten steps from 0 to 1.
    if (front && carMoveValue < 1) {
        carMoveValue += 0.1f;
    } else if (back && carMoveValue > -1) {
        // Back takes full effect at once. At -1 this branch no longer applies, so the next step
        // falls through to the release below and gives -0.9, and a held back button alternates
        // between the two.
        carMoveValue = -1;
    } else if (carMoveValue != 0) {
        if (carMoveValue > 0)
            carMoveValue -= 0.1f;
        else
            carMoveValue += 0.1f;
    }

    const bool tiltFront = level && level->isTiltFront;
    const bool tiltBack = level && level->isTiltBack;
    // FixedUpdate uses only the sign of the tilt value. Held, it grows for about ten steps up to 1
    // or down to -1, then drops to 0 for one step and starts again. Letting go clears it at once,
    // unlike the drive value, which runs down in steps.
    if (tiltFront && carTiltValue < 1) {
        carTiltValue += 0.1f;
    } else if (tiltBack) {
        if (carTiltValue > -1)
            carTiltValue -= 0.1f;
        else
            carTiltValue = 0;
    } else {
        carTiltValue = 0;
    }
}

// --- damage and the wreck -----------------------------------------------------------------------

void TruckController::calculateDamage(float strength, sc::SceneObject* /*enemyObj*/) {
    gamePlayHandler* level = gamePlayHandler::Instance();
    // A wreck takes no more damage, which also keeps later hits from starting a second crash.
    if (level && level->isCrashed) return;
    // Only a real loss marks the run as damaged. A negative strength heals, up to maxHealth.
    if (level && strength > 0) level->tookDamage = true;
    Health = std::clamp(Health - strength, 0.0f, maxHealth);
    // The clamp above makes zero the lowest value: health 3 less a ram of 5 gives 0 and the crash.
    // The bar is set afterwards and shows empty.
    if (Health <= 0) crashTruck(nullptr);
    setHealthBar(level, Health);
}

void TruckController::crashTruck(sc::SceneObject* obstacle) {
    sc::log::info("crashTruck");
    gamePlayHandler* level = gamePlayHandler::Instance();
    // Asked before the flag is set below; in the other order the sound would never play with a
    // level present.
    if (!(level && level->isCrashed)) BreakSound::play(BreakSound::kLarge, transform().position());
    AudioClipManager::StopBeamLoop();
    if (level) {
        level->isCrashed = true;
        level->tookDamage = true;
    }
    // Kept for addRigidBody, which runs later and gives the obstacle a 3D collider; null when the
    // health simply ran out.
    obstacleObj = obstacle;

    // Everything 2D has to go from truck and wheels, joints included, or the 2D world would keep
    // moving objects that the 3D bodies are meant to throw about.
    std::vector<sc::WheelJoint2D*> joints;
    gameObject().GetComponents(joints);
    for (std::size_t i = 0; i < joints.size() && i < 2; ++i)
        sc::Destroy(joints[i]);
    if (auto* box = GetComponent<sc::BoxCollider2D>())
        sc::Destroy(box);
    else if (auto* polygon = GetComponent<sc::PolygonCollider2D>())
        sc::Destroy(polygon);
    if (auto* body = GetComponent<sc::Rigidbody2D>()) sc::Destroy(body);
    for (const sc::Ref<sc::SceneObject>* wheel : {&backWheel2D, &frontWheel2D}) {
        if (!*wheel) continue;
        if (auto* circle = (*wheel)->GetComponent<sc::CircleCollider2D>()) sc::Destroy(circle);
        if (auto* body = (*wheel)->GetComponent<sc::Rigidbody2D>()) sc::Destroy(body);
    }

    // Destroyed components stay until the end of the frame, so the 3D bodies are added only after
    // a short delay.
    Invoke(&TruckController::addRigidBody, 0.2f);
    // A zero position stands for no save point reached. The crash page opens if there is one, the
    // fail page if not, in both cases 3 s after the crash.
    const bool savePointPassed = level && level->carSaveMePosition != sc::Vec3(0, 0, 0);
    Invoke(savePointPassed ? "showCrashPage" : "showLevelFail", 3);
}

void TruckController::addRigidBody() {
    // The obstacle gets a 3D shape as well, so that the wreck can strike what it crashed into.
    if (obstacleObj) obstacleObj->AddComponent<sc::MeshCollider>();
    gameObject().AddComponent<sc::BoxCollider>();
    gameObject().AddComponent<sc::Rigidbody>()->mass = 1;
    for (const sc::Ref<sc::SceneObject>& wheel : wheels) {
        if (!wheel) continue;
        auto* body = wheel->AddComponent<sc::Rigidbody>();
        wheel->AddComponent<sc::SphereCollider>();
        // Each wheel draws its own mass between 0.6 and 1.0, so the wheels do not all fly alike.
        body->mass = sc::Random::Range(0.6f, 1.0f);
    }

    const sc::Vec3 here = transform().position();
    Blast::show(here, Blast::kVehicle);
    std::vector<sc::Collider*> near;
    // Comes after the wreck's own bodies and colliders are added, so they can be found too if
    // their layers are in m_TankMask. The search reaches 10 world units around the truck.
    sc::Physics::OverlapSphere(here, 10, m_TankMask, near);
    for (sc::Collider* collider : near) {
        auto* body = collider->GetComponent<sc::Rigidbody>();
        // A collider without a rigid body on its own object is scenery to this blast and stays
        // put.
        if (!body) continue;
        sc::log::info("targetRigidBodyName=" + body->gameObject().name());
        DebrisFlight::throwBody(*body, 800, here + sc::Vec3(2, -20, 10), 50);
    }
}

// --- contacts -----------------------------------------------------------------------------------

void TruckController::OnCollisionEnter2D(const sc::Collision2D& collision) {
    sc::Collider2D* other = collision.collider;
    if (!other) return;
    // The contact has already slowed the truck: the ram's speed is the one it came in with.
    const float xSpeed = rb ? rb->velocityBeforeStep().x : 0.0f;
    // The speed keeps its sign: a ram at 21 is a blast hit, one at exactly 20 or in reverse is
    // not. The target is dealt with before the truck takes its own share below.
    if (gamePlayHandler* level = gamePlayHandler::Instance())
        level->playerBulletHitCheck(*other, xSpeed > kBlastRamSpeed, true);
    // A narrower list than the one in HitDispatch: ramming a "JunkCar", "door" or "BigRobo" costs
    // the truck no health here.
    const std::string& tag = other->gameObject().tag();
    if (tag == "Enemy" || tag == "EnemyShip" || tag == "oilTank" || tag == "crates" || tag == "barrels" ||
        tag == "robo")
        calculateDamage(kRamDamage, &gameObject());
}

void TruckController::OnTriggerEnter2D(sc::Collider2D& other) {
    gamePlayHandler* level = gamePlayHandler::Instance();
    if (!level) return;
    const std::string& name = other.gameObject().name();
    // The flag is tested and set together, so touching the trigger again cannot plan the ending
    // twice. From now on FixedUpdate ignores the pedals and drives the truck itself, and the
    // ending starts 4 s later.
    if (name == "destinationTrigger" && !level->destinationReached) {
        sc::log::info("destination triggered");
        level->destinationReached = true;
        Invoke(&TruckController::showLevelCompelte, 4);
    } else if (name == "destinationHit" && !level->destinationHit) {
        sc::log::info("destinationhit tigger triggered");
        // Switches FixedUpdate from the self-driven run to braking, provided that
        // destinationReached is set as well.
        level->destinationHit = true;
    }
}

// --- weapons ------------------------------------------------------------------------------------

void TruckController::Fire() {
    gamePlayHandler* level = gamePlayHandler::Instance();
    if (AudioClipManager* sounds = AudioClipManager::Instance()) {
        if (level) {
            sounds->PlayWeapon(static_cast<int>(level->fxType), transform().position());
            // Beams and flames fire once per press and stay until the release.
            if (gamePlayHandler::isContinuous(level->fxType)) sounds->StartBeamLoop(transform().position());
        } else {
            // Without a level there is no weapon type to choose a sound by, so the plain shot is
            // played, and no volley follows below.
            sounds->Play(InGameSounds::Shoot);
        }
    }
    // The level decides what is fired, while the truck lends its muzzle points and prefabs.
    if (level)
        WeaponVolley::fire(*level, m_FireTransform, FireTransformDirectionObjs, projectile, muzzle, false);
}

void TruckController::destroyPlasmaBeam() {
    // The sound stops whether or not a beam is listening; the event below is raised only when
    // someone is.
    AudioClipManager::StopBeamLoop();
    const bool any = destroyPlasma.size() > 0;
    sc::log::info(any ? "truckController destroyPlasmaBeam =destroyPlamaBeamEffect"
                      : "truckController destroyPlasmaBeam =");
    if (any) destroyPlasma.raise();
}

// --- screens and sounds -------------------------------------------------------------------------

void TruckController::showCrashPage() {
    openLevelScreen(LevelScreenKind::Crash);
}

void TruckController::showLevelFail() {
    openLevelScreen(LevelScreenKind::Fail);
}

void TruckController::showLevelCompelte() {
    // The coroutine is started on the level object and not on the truck, so it is the level that
    // carries the star sequence.
    if (gamePlayHandler* level = gamePlayHandler::Instance()) level->StartCoroutine(level->showStars(0));
}

// Goes straight to the complete screen, without the star sequence that showLevelCompelte starts.
void TruckController::showLevelCompleteTest() {
    openLevelScreen(LevelScreenKind::Complete);
}

void TruckController::stopAllSounds() {
    BGSoundManager::Instance()->StopPlaying();
    // The beam loop belongs to the audio manager and not to the truck's two sources, so stopping
    // those would leave it running.
    AudioClipManager::StopBeamLoop();
    if (idleAudio) idleAudio->Stop();
    if (accelAudio) accelAudio->Stop();
}

}  // namespace game
