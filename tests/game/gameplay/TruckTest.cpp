// The player truck: damage and the crash, the wreck and the result screens, save points and
// resuming, the drive values, the speed rules, the arrival and stop runs, tilting, ramming and
// the destination triggers.
#include "GameplayFixture.h"
#include "game/gameplay/BikeTrigger.h"
#include "game/gameplay/CamFollower.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/WheelJoint2D.h"
#include "platform/physics3d/BoxCollider.h"
#include "platform/physics3d/Rigidbody.h"
#include "platform/physics3d/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"

namespace game::test {
namespace {

// Drives the player truck through damage, crashes, save points, driving, tilting, ramming and the
// arrival, and checks its state, velocity and the result screens. Most driving tests use
// startBrick, where a truck without wheels or gravity floats, so a velocity change in one step
// comes from the controller alone. Tests set the level's button flags or a starting velocity, then
// run single physics steps or longer stretches of time. Screen doubles count calls and note times,
// which shows which screen a crash or an arrival leads to.
class TruckTest : public GameplayFixture {
  protected:
    // The brick truck floating without gravity: forces show up exactly in its velocity.
    void startBrick() {
        startLevel({.car = "trucks/brick", .ground = false});
        frames(1);
    }
    // Velocity after one physics step that starts from `v`.
    sc::Vec2 afterStep(sc::Vec2 v) {
        // Overwrites the velocity, so speeds do not carry over from one call to the next; the
        // controller's own values, such as carMoveValue, do and can change what the next call
        // gives.
        body()->setVelocity(v);
        step();
        return body()->velocity();
    }
    // Comes to 2 units per second: one braking step takes 20 down to 18.
    static constexpr float kForceStep = 100 * 0.02f;  // force × step / mass of the brick
};

TEST_F(TruckTest, ThreeShotsCrashATruckWithThreeHealth) {
    startLevel();
    auto* fail = addDouble<LevelFailDouble>("Fail");
    frames(1);
    truck()->Health = 3;
    truck()->calculateDamage(1, nullptr);
    truck()->calculateDamage(1, nullptr);
    EXPECT_FALSE(level->isCrashed);
    // The bar shows health as a part of 100: 3 - 1 - 1 leaves 1, or 0.01.
    EXPECT_FLOAT_EQ(level->healthBar->fillAmount, 0.01f);
    truck()->calculateDamage(1, nullptr);
    EXPECT_TRUE(level->isCrashed);
    EXPECT_EQ(truck()->Health, 0);
    EXPECT_EQ(level->healthBar->fillAmount, 0);
    EXPECT_TRUE(logged("crashTruck"));
    // The crash does not open the fail screen at once; that follows three seconds later.
    EXPECT_EQ(fail->calls, 0);
}

TEST_F(TruckTest, HealthIsClampedAndDamageAfterTheCrashIsIgnored) {
    startLevel();
    frames(1);
    truck()->Health = 80;
    truck()->calculateDamage(-50, nullptr);  // a negative hit heals up to maxHealth only
    EXPECT_EQ(truck()->Health, 100);
    truck()->calculateDamage(250, nullptr);
    EXPECT_EQ(truck()->Health, 0);
    // Drops the line logged by the fatal hit, so a second crash would show.
    logLines.clear();
    truck()->calculateDamage(5, nullptr);
    EXPECT_FALSE(logged("crashTruck"));
    EXPECT_EQ(truck()->Health, 0);
}

TEST_F(TruckTest, EnemyBeamOfSixtyFramesRemovesSixHealth) {
    startLevel();
    frames(1);
    for (int i = 0; i < 60; ++i)
        truck()->calculateDamage(0.1f, nullptr);
    // 60 × 0.1 = 6 off 100; the tolerance covers the rounding of sixty float subtractions.
    EXPECT_NEAR(truck()->Health, 94, 1e-3f);
}

TEST_F(TruckTest, CrashRemoves2DPhysicsAndTheWreckFliesIn3DAfterAFifthOfASecond) {
    startLevel();
    frames(20);
    TruckController* t = truck();
    sc::SceneObject& object = t->gameObject();
    sc::SceneObject* back = t->backWheel2D.get();
    t->crashTruck(nullptr);
    // One frame lets the removals take effect. Until the 3D parts arrive, the truck has neither a
    // 2D nor a 3D body, as the checks below show.
    frames(1);
    std::vector<sc::WheelJoint2D*> joints;
    object.GetComponents(joints);
    EXPECT_TRUE(joints.empty());
    EXPECT_EQ(object.GetComponent<sc::BoxCollider2D>(), nullptr);
    EXPECT_EQ(object.GetComponent<sc::Rigidbody2D>(), nullptr);
    EXPECT_EQ(back->GetComponent<sc::CircleCollider2D>(), nullptr);
    EXPECT_EQ(back->GetComponent<sc::Rigidbody2D>(), nullptr);
    EXPECT_EQ(object.GetComponent<sc::Rigidbody>(), nullptr);

    // Goes just past the 0.2 s delay after which the 3D bodies and colliders are added.
    runFor(0.25f);
    auto* wreck = object.GetComponent<sc::Rigidbody>();
    ASSERT_NE(wreck, nullptr);
    EXPECT_EQ(wreck->mass, 1);
    EXPECT_NE(object.GetComponent<sc::BoxCollider>(), nullptr);
    auto* wheel = back->GetComponent<sc::Rigidbody>();
    ASSERT_NE(wheel, nullptr);
    EXPECT_NE(back->GetComponent<sc::SphereCollider>(), nullptr);
    // A wheel's mass may lie anywhere from 0.6 to 1, so it is checked as a range, while the
    // truck's own mass is exactly 1.
    EXPECT_GE(wheel->mass, 0.6f);
    EXPECT_LE(wheel->mass, 1.0f);
    EXPECT_TRUE(logged("targetRigidBodyName=TestTruck"));
    // Thrown from below and in front: up and away from the viewer.
    runFor(0.1f);
    EXPECT_GT(wreck->velocity().y, 1);
    EXPECT_LT(wreck->velocity().z, 0);
}

TEST_F(TruckTest, CrashWithoutASavePointOpensLevelFailThreeSecondsLater) {
    startLevel();
    auto* fail = addDouble<LevelFailDouble>("Fail");
    auto* crash = addDouble<CrashPageDouble>("Crash");
    frames(2);
    const double crashedAt = sc::Time::time();
    truck()->crashTruck(nullptr);
    // 2.9 s is just short of the delay and the next 0.2 s passes it, so the screen can open
    // neither early nor late.
    runFor(2.9f);
    EXPECT_EQ(fail->calls, 0);
    runFor(0.2f);
    EXPECT_EQ(fail->calls, 1);
    EXPECT_NEAR(fail->lastCallTime - crashedAt, 3, 0.05);
    EXPECT_EQ(crash->calls, 0);
}

TEST_F(TruckTest, CrashAfterASavePointOpensTheCrashScreenAndResumePlacesANewTruckAhead) {
    startLevel();
    auto* fail = addDouble<LevelFailDouble>("Fail");
    auto* crash = addDouble<CrashPageDouble>("Crash");
    frames(2);
    // Setting a position other than the initial zero has the effect of passing a save point: the
    // crash then leads to the crash screen instead of level fail.
    level->carSaveMePosition = sc::Vec3(10, -6, -1.81f);
    truck()->calculateDamage(40, nullptr);
    truck()->crashTruck(nullptr);
    runFor(3.1f);
    EXPECT_EQ(crash->calls, 1);
    EXPECT_EQ(fail->calls, 0);

    // Kept only to compare addresses; after resumeLevel the old truck must not be used through
    // this pointer.
    sc::SceneObject* old = level->playerCar.get();
    level->resumeLevel();
    EXPECT_TRUE(logged("gamePlayHander resumeLevel selectedCarIndex=0"));
    ASSERT_TRUE(level->playerCar);
    EXPECT_NE(level->playerCar.get(), old);
    // The new truck stands 5 units further along x than the save position, 10 + 5 = 15, with y and
    // z unchanged.
    EXPECT_EQ(level->playerCar->transform().position(), sc::Vec3(15, -6, -1.81f));
    EXPECT_FALSE(level->isCrashed);
    EXPECT_FLOAT_EQ(level->healthBar->fillAmount, 1.0f);
    EXPECT_EQ(truck()->Health, 100);
    auto* follower = level->GetComponent<CamFollower>();
    // The camera has to be handed the new truck's front wheel, or it would go on following the old
    // one.
    EXPECT_EQ(follower->fw.get(), truck()->frontWheel2D.get());
    frames(1);
    // The old truck is gone after one more frame, leaving a single one in the scene.
    EXPECT_EQ(countRoots("TestTruck"), 1);
}

TEST_F(TruckTest, PassingTwoSavePointsKeepsTheSecond) {
    startBrick();
    auto placeSavePoint = [&](const std::string& name, float x) {
        sc::SceneObject* point = box(name, "Untagged", "Default", {x, -6.62f}, {1, 6}, true);
        sc::SceneObject* pink = runtime->createObject(name + "Pink");
        pink->AddComponent<sc::ParticleSystem>();
        auto* trigger = point->AddComponent<BikeTrigger>();
        trigger->savepointPinkColor = pink;
        return pink;
    };
    // The brick (3 long, centre at x = -4.41) touches a point 1.5 units before reaching it.
    sc::SceneObject* firstPink = placeSavePoint("Save1", 0);
    placeSavePoint("Save2", 10);
    body()->setVelocity({10, 0});
    // At 10 units per second the truck gets from -4.41 to about 1.6, past the first point but well
    // short of the second.
    runFor(0.6f);
    // The saved x is the truck's own at first contact: half its length plus half the point's
    // width, 1.5 + 0.5, puts it 2 before the point. That gives -2 here and 8 for the point at 10;
    // the tolerance allows for movement within a physics step.
    EXPECT_NEAR(level->carSaveMePosition.x, -2, 0.4f);
    EXPECT_EQ(firstPink->GetComponent<sc::ParticleSystem>()->startColor, sc::Color(0, 1, 0, 1));
    runFor(1.2f);
    EXPECT_NEAR(level->carSaveMePosition.x, 8, 0.4f);
    EXPECT_EQ(level->carSaveMePosition.z, -1.81f);
    EXPECT_TRUE(logged("car savePoint collision..."));
}

TEST_F(TruckTest, SavePointIgnoresEverythingButThePlayer) {
    startBrick();
    sc::SceneObject* point = box("Save", "Untagged", "Default", {20, 20}, {1, 1}, true);
    sc::SceneObject* cube = runtime->createObject("Cube");
    auto* trigger = point->AddComponent<BikeTrigger>();
    trigger->tempCube = cube;
    frames(1);
    EXPECT_FALSE(cube->activeSelf());
    sc::SceneObject* crate = box("Crate", "crates", "Default", {20, 30});
    // Calls the trigger directly with a crate's collider. The log line proves the handler ran, and
    // the position still at zero proves that it ignored the crate.
    trigger->OnTriggerEnter2D(*crate->GetComponent<sc::BoxCollider2D>());
    EXPECT_TRUE(logged("---- save point triggerEnter"));
    EXPECT_EQ(level->carSaveMePosition, sc::Vec3(0, 0, 0));
}

TEST_F(TruckTest, HoldingForwardRampsThenAlternatesAroundOne) {
    startBrick();
    level->isMoveFront = true;
    // Nine steps of 0.1 stay below 1; the tenth lands slightly above it, at about 1.0000001,
    // because 0.1 is not exact in a float. That is why the checks use narrow ranges and not
    // equality.
    for (int i = 0; i < 9; ++i)
        step();
    EXPECT_LT(truck()->carMoveValue, 1);
    step();
    EXPECT_GT(truck()->carMoveValue, 1);
    EXPECT_LT(truck()->carMoveValue, 1.0001f);
    // Once above 1 the value drops by 0.1 and then climbs again, so it swings between just over
    // 0.9 and just over 1 while the button is held.
    for (int i = 0; i < 4; ++i) {
        step();
        EXPECT_GT(truck()->carMoveValue, 0.9f);
        EXPECT_LT(truck()->carMoveValue, 0.9001f);
        step();
        EXPECT_GT(truck()->carMoveValue, 1);
    }
}

TEST_F(TruckTest, HoldingBackJumpsToMinusOneThenAlternates) {
    startBrick();
    level->isMoveBack = true;
    step();
    // Reverse has no ramp: a single step takes the value from 0 to -1.
    EXPECT_EQ(truck()->carMoveValue, -1);
    step();
    EXPECT_NEAR(truck()->carMoveValue, -0.9f, 1e-6f);
    step();
    EXPECT_EQ(truck()->carMoveValue, -1);
}

TEST_F(TruckTest, LettingGoOfBackDecaysOverNineStepsThenNeverSettles) {
    startBrick();
    level->isMoveBack = true;
    step();
    level->isMoveBack = false;
    // Each step adds 0.1, so nine of them bring -1 up to about -0.1.
    for (int i = 0; i < 9; ++i)
        step();
    EXPECT_NEAR(truck()->carMoveValue, -0.1f, 1e-6f);
    // The next step misses zero by a rounding error and leaves a tiny positive value. As that is
    // above zero, the following step takes 0.1 off again, so the value flips between the two.
    for (int i = 0; i < 5; ++i) {
        step();
        EXPECT_GT(truck()->carMoveValue, 0);
        EXPECT_LT(truck()->carMoveValue, 1e-7f);
        step();
        EXPECT_NEAR(truck()->carMoveValue, -0.1f, 1e-6f);
    }
}

TEST_F(TruckTest, LeftoverReverseBrakesAndCutsAfterLettingGoOfBack) {
    startBrick();
    level->isMoveBack = true;
    step();
    level->isMoveBack = false;
    // Nine decay steps still ask for reverse: faster than 15 forwards is braked.
    for (int i = 0; i < 9; ++i) {
        const sc::Vec2 v = afterStep({20, 0});
        EXPECT_NEAR(v.x, 20 - kForceStep, 1e-3f) << i;
    }
    // Then every second step: the tiny positive one is no reverse request.
    EXPECT_NEAR(afterStep({20, 0}).x, 20, 1e-3f);
    // This step is back at -0.1, a reverse request again, and 12 is not above 15, so the speed is
    // cut to 10 and not braked by 2.
    EXPECT_NEAR(afterStep({12, 0}).x, 10, 1e-4f);
}

struct SpeedCase {
    sc::Vec2 start;
    sc::Vec2 expected;
};

TEST_F(TruckTest, ReverseRulesBrakeAbove15ForwardsAndCutTo10Otherwise) {
    startBrick();
    // Braking and cutting meet at 15 with a jump: 16 is braked to 14, while 14 is cut straight to
    // 10. At 35 only the cap acts, giving 30 and not 28.
    const SpeedCase cases[] = {
        {{20, 0}, {20 - kForceStep, 0}},  // braked with -force
        {{16, 0}, {16 - kForceStep, 0}},
        {{14, 0}, {10, 0}},    // cut to exactly 10, same direction
        {{-20, 0}, {-10, 0}},  // backwards is never braked, only cut
        {{0, -12}, {0, -10}},
        {{8, 0}, {8, 0}},    // slow enough: untouched
        {{35, 0}, {30, 0}},  // the top speed wins first
    };
    level->isMoveBack = true;
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(c.start.x);
        // Holding back alternates between -1 and -0.9, so the value is reset to give each case the
        // same start.
        truck()->carMoveValue = -1;
        const sc::Vec2 v = afterStep(c.start);
        EXPECT_NEAR(v.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(v.y, c.expected.y, 1e-3f);
    }
}

TEST_F(TruckTest, KeyboardReverseCountsAsAReverseRequest) {
    startBrick();
    sc::InputEvent e;
    e.type = sc::InputEvent::Type::AxisValue;
    e.key = "Vertical";
    e.value = -1;
    input->push(e);
    // Lets the pushed axis value reach the truck. isMoveBack stays false, so the cut from 14 to 10
    // below rests on the negative forwardMul alone.
    frames(3);
    EXPECT_LT(truck()->forwardMul, 0);
    EXPECT_NEAR(afterStep({14, 0}).x, 10, 1e-4f);
}

TEST_F(TruckTest, TopSpeedCapsThePlayersDrive) {
    startBrick();
    // The speed is the length of (30, 40), which is 50. Scaling it by 0.6 gives (18, 24): length
    // 30 with the direction kept.
    const sc::Vec2 v = afterStep({30, 40});
    EXPECT_NEAR(glm::length(v), 30, 1e-3f);
    EXPECT_NEAR(v.x / v.y, 0.75f, 1e-4f);
}

TEST_F(TruckTest, RollingDragOnlyWhenGrounded) {
    // In the air (the brick has no wheels, so it is never grounded): no drag.
    startBrick();
    EXPECT_FALSE(truck()->grounded());
    EXPECT_NEAR(afterStep({5, 0}).x, 5, 1e-4f);

    // On the ground: the same truck rolls slower with its controller than without.
    auto rollFor = [&](bool controlled) {
        // Each run starts a fresh level, so truck() and body() are fetched again afterwards and no
        // pointer is kept across runs.
        startLevel();
        runFor(1.0f);  // settle on the floor
        truck()->setEnabled(controlled);
        // The body and both wheels get the same speed; otherwise the joints would pull the body
        // towards slower wheels and blur the comparison.
        for (sc::SceneObject* o :
             {&truck()->gameObject(), truck()->backWheel2D.get(), truck()->frontWheel2D.get()})
            o->GetComponent<sc::Rigidbody2D>()->setVelocity({5, 0});
        for (int i = 0; i < 10; ++i)
            step();
        return body()->velocity().x;
    };
    const float withDrag = rollFor(true);
    // Has to come before the second run, which replaces this truck and switches the new one's
    // controller off.
    EXPECT_TRUE(truck()->grounded());
    const float free = rollFor(false);
    EXPECT_LT(withDrag, free - 0.5f);
}

TEST_F(TruckTest, ArrivalRunPushesBelow25AndBrakesAbove30WhateverTheButtons) {
    startBrick();
    level->destinationReached = true;
    // Held to show that the buttons do not count: the reverse rule would have braked 27 to 25
    // below.
    level->isMoveBack = true;
    // Five times the usual force adds 10, from 10 to 20. Between 25 and 30 nothing acts, and above
    // 30 double force takes 4 off, so 40 becomes 36.
    EXPECT_NEAR(afterStep({10, 0}).x, 10 + 5 * kForceStep, 1e-3f);
    EXPECT_NEAR(afterStep({27, 0}).x, 27, 1e-3f);
    EXPECT_NEAR(afterStep({40, 0}).x, 40 - 2 * kForceStep, 1e-3f);  // no top-speed cap
}

TEST_F(TruckTest, StopRunBrakesUntilTheXSpeedIsOneOrLess) {
    startBrick();
    level->destinationReached = true;
    level->destinationHit = true;
    // 12 - 10 = 2, still above 1, so another step would brake again; at exactly 1 the braking is
    // over.
    EXPECT_NEAR(afterStep({12, 0}).x, 12 - 5 * kForceStep, 1e-3f);
    EXPECT_NEAR(afterStep({1, 0}).x, 1, 1e-4f);
}

TEST_F(TruckTest, HoldingTiltForwardGivesTenPulsesThenAPause) {
    startBrick();
    level->isTiltFront = true;
    float last = body()->angularVelocity();
    for (int i = 0; i < 10; ++i) {
        step();
        EXPECT_LT(body()->angularVelocity(), last - 1) << i;  // clockwise torque
        last = body()->angularVelocity();
    }
    // The eleventh step adds no torque and puts carTiltValue back to 0, which lets the twelfth
    // start a new series while the button stays held.
    step();
    EXPECT_NEAR(body()->angularVelocity(), last, 1e-3f);
    EXPECT_EQ(truck()->carTiltValue, 0);
    step();
    EXPECT_LT(body()->angularVelocity(), last - 1);
}

TEST_F(TruckTest, TiltBackTurnsCounterclockwise) {
    startBrick();
    level->isTiltBack = true;
    const float before = body()->angularVelocity();
    step();
    // Positive angular velocity is counterclockwise, the opposite sign to the forward tilt.
    EXPECT_GT(body()->angularVelocity(), before + 1);
}

TEST_F(TruckTest, CrashedOrCompleteTruckDoesNotDrive) {
    startBrick();
    level->isMoveFront = true;
    // The completed level alone stops the drive here; the truck has not crashed, and the held
    // button leaves carMoveValue at 0.
    level->isLevelComplete = true;
    step();
    EXPECT_EQ(truck()->carMoveValue, 0);
    EXPECT_EQ(truck()->pitch, 0);
}

TEST_F(TruckTest, ShownHintFreezesTheTruck) {
    startBrick();
    auto* help = addDouble<HelpDouble>("Help");
    help->isHelpShown = true;
    level->isMoveFront = true;
    EXPECT_NEAR(afterStep({35, 0}).x, 35, 1e-3f);  // not even the cap applies
    EXPECT_EQ(truck()->carMoveValue, 0);
    help->isHelpShown = false;
    // The button was held all along, so driving resumes in the first step after the hint goes,
    // with no new press.
    step();
    EXPECT_GT(truck()->carMoveValue, 0);
}

TEST_F(TruckTest, CameraReportFollowsTheXSpeedOrThePullBack) {
    startBrick();
    afterStep({12, 0});
    EXPECT_NEAR(truck()->camZChange, 12, 1e-3f);
    afterStep({-28, 0});
    // The report uses the size of the x speed and stops at 20, so -28 gives 20 and 12 gives 12.
    EXPECT_NEAR(truck()->camZChange, 20, 1e-3f);
    level->isCamMoveBack = true;
    afterStep({3, 0});
    // The pull-back replaces the speed altogether: 100, although the truck moves at only 3.
    EXPECT_EQ(truck()->camZChange, 100);
}

TEST_F(TruckTest, MotorPitchFollowsSpeed) {
    startBrick();
    afterStep({15, 0});
    // Pitch is speed divided by the top speed of 30: 15 / 30 = 0.5. A start at 50 is over the top
    // speed and ends at a pitch of 1.
    EXPECT_NEAR(truck()->pitch, 0.5f, 1e-3f);
    EXPECT_NEAR(truck()->accelAudio->pitch, 0.5f, 1e-3f);
    afterStep({50, 0});
    EXPECT_EQ(truck()->pitch, 1);
}

// Rams: a light crate (so the truck keeps its speed through the contact) straight ahead.
class RamTest : public TruckTest {
  protected:
    CratesDouble* placeCrate(const std::string& tag) {
        const sc::Vec3 t = truck()->transform().position();
        sc::SceneObject* crate = runtime->createObject("Crate");
        crate->setTag(tag);
        crate->transform().setPosition(sc::Vec3(t.x + 3, t.y, 0));
        auto* crateBody = crate->AddComponent<sc::Rigidbody2D>();
        crateBody->setMass(0.01f);
        // Without gravity the crate stays at the floating truck's height, so the ram meets it
        // head-on.
        crateBody->setGravityScale(0);
        crate->AddComponent<sc::BoxCollider2D>();
        return crate->AddComponent<CratesDouble>();
    }
};

TEST_F(RamTest, RamAbove20IsABlastHitAndCostsFiveHealth) {
    startBrick();
    CratesDouble* crate = placeCrate("crates");
    // 25 is above the blast limit of 20 but below the top speed of 30, so the cap does not slow
    // the truck before contact.
    body()->setVelocity({25, 0});
    runFor(0.2f);
    ASSERT_EQ(crate->hits.size(), 1u);
    EXPECT_TRUE(crate->hits[0].totalBlast);
    EXPECT_EQ(crate->hits[0].strength, 1);
    EXPECT_EQ(truck()->Health, 95);
}

TEST_F(RamTest, RamAt15IsAnOrdinaryHit) {
    startBrick();
    CratesDouble* crate = placeCrate("crates");
    body()->setVelocity({15, 0});
    runFor(0.3f);
    // The crate is struck once, not once per step of contact, and the cost is the same 5 health as
    // for a blast ram.
    ASSERT_EQ(crate->hits.size(), 1u);
    EXPECT_FALSE(crate->hits[0].totalBlast);
    EXPECT_EQ(truck()->Health, 95);
}

TEST_F(RamTest, SoftTargetsAndTheGroundDoNotHurtTheTruck) {
    for (const char* tag : {"JunkCar", "door", "BigRobo", "Path"}) {
        SCOPED_TRACE(tag);
        // A new level for each tag gives every run full health and an empty road.
        startBrick();
        placeCrate(tag);
        // The same speed costs 5 health against a crate, so the unchanged 100 is down to the tag
        // alone.
        body()->setVelocity({15, 0});
        runFor(0.3f);
        EXPECT_EQ(truck()->Health, 100);
    }
}

TEST_F(TruckTest, DestinationTriggersStartTheArrivalThenTheStopAndTheStarsFourSecondsLater) {
    startBrick();
    auto* complete = addDouble<LevelCompleteDouble>("Complete");
    // Both boxes are untagged, so the truck can tell them apart only by name. Contact comes 2
    // units before each centre: at x = -3 for this one and 13 for the next.
    box("destinationTrigger", "Untagged", "Default", {-1, -6.62f}, {1, 6}, true);
    box("destinationHit", "Untagged", "Default", {15, -6.62f}, {1, 6}, true);
    body()->setVelocity({10, 0});
    runFor(0.3f);
    EXPECT_TRUE(level->destinationReached);
    EXPECT_FALSE(level->destinationHit);
    EXPECT_TRUE(logged("destination triggered"));
    // The call is pending under its method name, so this string has to match that spelling letter
    // for letter.
    EXPECT_TRUE(truck()->IsInvoking("showLevelCompelte"));
    runFor(1.0f);
    EXPECT_TRUE(level->destinationHit);
    EXPECT_TRUE(logged("destinationhit tigger triggered"));
    // The four seconds count from the first trigger, more than a second ago. About 7.4 s will have
    // passed since then, enough even for three stars: 4 + 3.2 = 7.2.
    runFor(4 + 2.1f + 0.2f);
    EXPECT_EQ(complete->calls, 1);
}

TEST_F(TruckTest, CrashAfterTheDestinationStillEndsTheLevel) {
    startBrick();
    auto* complete = addDouble<LevelCompleteDouble>("Complete");
    auto* fail = addDouble<LevelFailDouble>("Fail");
    box("destinationTrigger", "Untagged", "Default", {-1, -6.62f}, {1, 6}, true);
    body()->setVelocity({10, 0});
    runFor(0.3f);
    ASSERT_TRUE(level->destinationReached);
    truck()->crashTruck(nullptr);
    // Long enough for both endings: level fail 3 s after the crash, and the stars at most 7.2 s
    // after the trigger. The crash does not cancel the pending completion, so each screen opens
    // once.
    runFor(8);
    EXPECT_EQ(complete->calls, 1);
    EXPECT_EQ(fail->calls, 1);
}

TEST_F(TruckTest, FirePointsAndAimPointsAreHiddenOnTheFirstFrame) {
    startLevel();
    frames(1);
    // Only the renderers are switched off; the point objects stay, since shots take their position
    // and direction from them.
    for (const auto* points : {&truck()->m_FireTransform, &truck()->FireTransformDirectionObjs}) {
        for (const auto& point : *points)
            EXPECT_FALSE(point->GetComponent<sc::MeshRenderer>()->enabled());
    }
    EXPECT_EQ(truck()->rb.get(), body());
}

TEST_F(TruckTest, MotorLoopPlaysFromCreationAndTheIdleLoopWaits) {
    startLevel();
    TruckController* t = truck();
    // No frame has run since startLevel, so the checks below see the sounds as the truck's
    // creation left them.
    ASSERT_TRUE(t->accelAudio && t->idleAudio);
    EXPECT_EQ(t->accelAudio->clip.name, "engine_drive");
    EXPECT_EQ(t->idleAudio->clip.name, "engine_idle");
    EXPECT_TRUE(t->accelAudio->loop && t->idleAudio->loop);
    EXPECT_TRUE(t->accelAudio->isPlaying());
    EXPECT_FALSE(t->idleAudio->isPlaying());
    t->stopAllSounds();
    EXPECT_FALSE(t->accelAudio->isPlaying());
}

struct MotorMuteCase {
    const char* name;
    int storedSound;  // -1: never stored
    bool muted;
};

// Lets the test framework print the case by name when a check fails.
std::ostream& operator<<(std::ostream& out, const MotorMuteCase& c) {
    return out << c.name;
}

class MotorMuteTest : public TruckTest, public ::testing::WithParamInterface<MotorMuteCase> {};

// A level started straight from the command line creates its truck before any screen has read
// the sound switch: the truck reads the stored one itself.
TEST_P(MotorMuteTest, MotorLoopsFollowTheStoredSoundSwitchFromCreation) {
    const MotorMuteCase c = GetParam();
    // Must come before startLevel, as the truck reads the switch when it is created. With -1 the
    // key stays unset, which counts as sound on.
    if (c.storedSound >= 0) sc::Prefs::SetInt("skey", c.storedSound);
    startLevel();
    EXPECT_EQ(truck()->accelAudio->mute, c.muted);
    EXPECT_EQ(truck()->idleAudio->mute, c.muted);
}

INSTANTIATE_TEST_SUITE_P(Switches, MotorMuteTest,
                         ::testing::Values(MotorMuteCase{"NeverStored", -1, false},
                                           MotorMuteCase{"On", 1, false}, MotorMuteCase{"Off", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TruckTest, IdleLoopStartsAtRestAndStopsWhenDriving) {
    startBrick();
    EXPECT_TRUE(truck()->idleAudio->isPlaying());  // at rest with no input
    level->isMoveFront = true;
    step();
    step();
    EXPECT_FALSE(truck()->idleAudio->isPlaying());
}

TEST_F(TruckTest, OneShotSoundPerVolleyWhateverTheFirePoints) {
    startLevel({.ground = false});
    frames(1);
    // The motor may already be sounding, so the volley is measured against this baseline: three
    // shots, but one more voice.
    const int busy = busyVoices();
    truck()->Fire();
    EXPECT_EQ(countRoots("Shot"), 3);
    EXPECT_EQ(busyVoices(), busy + 1);
}

}  // namespace
}  // namespace game::test
