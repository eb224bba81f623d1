// The gameplay cameras: the offset from the look point between the wheels, smoothing, the pull-back
// with speed and in pull-back stretches, the end-of-level moves, the crash freeze, the second
// follower and the camera switch.
#include "GameplayFixture.h"
#include "game/gameplay/CamFollower.h"
#include "game/gameplay/CamFollower2.h"
#include "game/gameplay/camBackMoveTrigger.h"
#include "game/gameplay/changeCamera.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace game::test {
namespace {

// Wheels, a level controller and a truck built in code; the truck has no body, so it never
// writes its camera report itself.
class CameraTest : public GameplayFixture {
  protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        startRuntime();
        level = runtime->createObject("Level")->AddComponent<gamePlayHandler>();
        reporter = runtime->createObject("Truck")->AddComponent<TruckController>();
        back = runtime->createObject("Back");
        front = runtime->createObject("Front");
        // The wheels stand 4 apart at the same height, so the look point starts at (2, 1, 0) and
        // moves along with them.
        back->transform().setPosition(sc::Vec3(0, 1, 0));
        front->transform().setPosition(sc::Vec3(4, 1, 0));
    }
    // The look point of the wheels above: 2 units from the back wheel towards the front.
    sc::Vec3 look() const { return back->transform().position() + sc::Vec3(2, 0, 0); }

    // Serves both follower types. The wheels must be set before the first frame, because that is
    // when the follower measures its offset from them.
    template <class Follower>
    Follower* follower(sc::Vec3 at) {
        sc::SceneObject* camera = runtime->createObject("Camera");
        camera->transform().setPosition(at);
        auto* f = camera->AddComponent<Follower>();
        f->fw = front;
        f->bw = back;
        return f;
    }
    // Shifts both wheels alike, so the look point moves by exactly `by` and the line between the
    // wheels keeps its direction.
    void moveWheels(sc::Vec3 by) {
        back->transform().Translate(by);
        front->transform().Translate(by);
    }

    TruckController* reporter = nullptr;
    sc::SceneObject* back = nullptr;
    sc::SceneObject* front = nullptr;
};

TEST_F(CameraTest, OffsetIsTakenOnTheFirstFrame) {
    auto* f = follower<CamFollower>(look() + sc::Vec3(0, 0, -20));
    frames(1);
    EXPECT_NEAR(f->inidist, 20, 1e-4f);
    // The direction runs from the camera to the look point: a camera 20 units down the z axis
    // gives (0, 0, 1).
    EXPECT_NEAR(glm::distance(f->inicamdir, sc::Vec3(0, 0, 1)), 0, 1e-5f);
}

TEST_F(CameraTest, CameraPullsBackWithSpeedUpTo20UnitsPerSecond) {
    auto* f = follower<CamFollower>(look() + sc::Vec3(0, 0, -20));
    runFor(2);
    EXPECT_NEAR(glm::distance(f->transform().position(), look()), 20, 1e-3f);
    // Set by hand in place of the truck's own report. 20 / 6 = 3.33 units are added along the view
    // direction, so the camera settles 23.33 away.
    reporter->camZChange = 20;
    runFor(3);
    EXPECT_NEAR(glm::distance(f->transform().position(), look()), 20 + 20.0f / 6, 1e-3f);
}

TEST_F(CameraTest, EachStepClosesTwentyPercentOfTheDistance) {
    auto* f = follower<CamFollower>(look() + sc::Vec3(0, 0, -20));
    frames(1);
    const sc::Vec3 rest = f->transform().position();
    moveWheels(sc::Vec3(10, 0, 0));
    step();
    // The target jumps 10 units: the first step covers 20% of 10 = 2, the second 20% of the
    // remaining 8 = 1.6, together 3.6.
    EXPECT_NEAR(f->transform().position().x - rest.x, 2, 1e-4f);
    step();
    EXPECT_NEAR(f->transform().position().x - rest.x, 2 + 8 * 0.2f, 1e-4f);
}

TEST_F(CameraTest, LongStepsSnapToTheTarget) {
    // The share closed in a step grows with its length; at a rate of 10 a step of 0.1 s gives 10 *
    // 0.1 = 1, the whole distance. The frames below last 0.1 s too, to match the fixed step.
    runtime->clock().fixedDeltaTime = 0.1f;
    auto* f = follower<CamFollower>(look() + sc::Vec3(0, 0, -20));
    frames(1, 0.1f);
    moveWheels(sc::Vec3(10, 0, 0));
    frames(1, 0.1f);
    EXPECT_NEAR(glm::distance(f->transform().position(), look() + sc::Vec3(0, 0, -20)), 0, 1e-4f);
}

TEST_F(CameraTest, CrashedTruckFreezesTheCamera) {
    auto* f = follower<CamFollower>(look() + sc::Vec3(0, 0, -20));
    frames(1);
    level->isCrashed = true;
    const sc::Vec3 frozen = f->transform().position();
    moveWheels(sc::Vec3(10, 0, 0));
    runFor(1);
    // Compared exactly, since a frozen camera must not creep at all. After the crash flag is
    // cleared it catches up the full 10 units, so the offset survived the freeze.
    EXPECT_EQ(f->transform().position(), frozen);
    level->isCrashed = false;
    runFor(3);
    EXPECT_NEAR(f->transform().position().x, frozen.x + 10, 1e-3f);
}

TEST_F(CameraTest, ArrivalSlidesAheadAndBackThenTheStopDriftsAndSwings) {
    auto* f = follower<CamFollower>(look() + sc::Vec3(0, 0, -20));
    frames(1);
    level->destinationReached = true;
    runFor(4);
    // From its offset of z = -20 the target has moved 8 units ahead and 12 further back, to -32.
    EXPECT_NEAR(glm::distance(f->transform().position(), look() + sc::Vec3(8, 0, -32)), 0, 1e-3f);
    EXPECT_EQ(f->angle, sc::Vec3(0, 0, 0));  // the stored components of an unrotated camera

    level->destinationHit = true;
    step();
    EXPECT_NEAR(f->angle.y, -0.05f, 1e-6f);
    runFor(10);
    // The stop replaces the arrival offset: 4 ahead instead of 8, and z = -18, which is 2 nearer
    // than at the start.
    EXPECT_NEAR(glm::distance(f->transform().position(), look() + sc::Vec3(4, 0, -18)), 0, 0.1f);
    // Turning 0.05 degrees a step, the camera needs 300 steps to reach -15 and then holds. The
    // tolerance is just over one step.
    EXPECT_NEAR(f->angle.y, -15, 0.06f);
    // Turning about the vertical axis towards -15°, the camera looks a little to the left.
    EXPECT_LT(f->transform().forward().x, -0.05f);
    EXPECT_NEAR(f->transform().forward().y, 0, 1e-4f);
}

TEST_F(CameraTest, SecondFollowerKeepsAFixedExtraOffsetWithoutLevelEnd) {
    auto* f = follower<CamFollower2>(look() + sc::Vec3(0, 0, -20));
    level->destinationReached = true;
    runFor(4);
    // Against its starting offset the target lies 5 units behind and 50 units on in z, and
    // destinationReached adds nothing to that.
    EXPECT_NEAR(glm::distance(f->transform().position(), look() + sc::Vec3(-5, 0, 30)), 0, 1e-3f);
}

// Uses the fixture's full level and truck. The tests call OnTriggerEnter2D themselves instead of
// driving the truck into a trigger, so the effects come at a known moment.
class CameraTriggerTest : public GameplayFixture {
  protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        startLevel();
        frames(1);
    }
    sc::Collider2D& truckCollider() const { return *truck()->GetComponent<sc::BoxCollider2D>(); }
    // Places the trigger at (200, 200), far from the truck, so physics does not set it off. The
    // mesh renderer is there because the triggers hide it on their first frame.
    template <class T>
    T* trigger(const std::string& name) {
        sc::SceneObject* object = box(name, "Untagged", "Default", {200, 200}, {1, 1}, true);
        object->AddComponent<sc::MeshRenderer>();
        return object->AddComponent<T>();
    }
};

TEST_F(CameraTriggerTest, PullBackStretchMovesTheTargetBackAndSlowsTheFollow) {
    auto* enter = trigger<camBackMoveTrigger>("PullBack");
    auto* exit = trigger<camBackMoveTrigger>("PullBackEnd");
    exit->isExitTrigger = true;
    frames(1);
    EXPECT_FALSE(enter->GetComponent<sc::MeshRenderer>()->enabled());

    enter->OnTriggerEnter2D(truckCollider());
    // The entry trigger switches off its whole object, while the exit trigger below stays active
    // and loses just its collider.
    EXPECT_FALSE(enter->gameObject().activeSelf());
    EXPECT_FALSE(enter->GetComponent<sc::BoxCollider2D>()->enabled());
    EXPECT_EQ(level->camMoveSpeed, 5);
    EXPECT_TRUE(level->isCamMoveBack);
    step();
    EXPECT_EQ(truck()->camZChange, 100);

    auto* follower = level->GetComponent<CamFollower>();
    runFor(4);
    sc::Vec3 look;
    CamFollower::lookPoint(follower->fw, follower->bw, look);
    const sc::Vec3 rest = look - follower->inidist * follower->inicamdir;
    // The report of 100 gives 100 / 6 = 16.67 units further back than the resting offset. Four
    // seconds let the slower rate of 5 settle.
    EXPECT_NEAR(follower->transform().position().z, rest.z - 100.0f / 6, 0.05f);

    exit->OnTriggerEnter2D(truckCollider());
    EXPECT_TRUE(exit->gameObject().activeSelf());
    EXPECT_FALSE(exit->GetComponent<sc::BoxCollider2D>()->enabled());
    EXPECT_EQ(level->camMoveSpeed, 10);
    EXPECT_FALSE(level->isCamMoveBack);
}

TEST_F(CameraTriggerTest, TriggersIgnoreAnythingButThePlayer) {
    auto* enter = trigger<camBackMoveTrigger>("PullBack");
    auto* change = trigger<changeCamera>("Change");
    sc::SceneObject* crate = box("Crate", "crates", "Default", {300, 300});
    enter->OnTriggerEnter2D(*crate->GetComponent<sc::BoxCollider2D>());
    change->OnTriggerEnter2D(*crate->GetComponent<sc::BoxCollider2D>());
    EXPECT_FALSE(level->isCamMoveBack);
    EXPECT_TRUE(change->gameObject().activeSelf());
    EXPECT_FALSE(level->camera2->activeSelf());
}

TEST_F(CameraTriggerTest, SetDefaultCamPosRestoresTheRateAndHidesTheTrigger) {
    auto* enter = trigger<camBackMoveTrigger>("PullBack");
    // Puts the rate where an entry trigger leaves it, so the return to 10 can be seen.
    level->camMoveSpeed = 5;
    enter->setDefalutCamPos();
    EXPECT_EQ(level->camMoveSpeed, 10);
    EXPECT_FALSE(enter->gameObject().activeSelf());
}

TEST_F(CameraTriggerTest, ChangeCameraSwitchesToTheSecondCameraOnce) {
    auto* change = trigger<changeCamera>("Change");
    frames(1);
    EXPECT_FALSE(change->GetComponent<sc::MeshRenderer>()->enabled());
    // Moved before the switch, because the second follower measures its offset on its first active
    // frame.
    level->camera2->transform().setPosition(sc::Vec3(-30, 0, -50));
    change->OnTriggerEnter2D(truckCollider());
    EXPECT_FALSE(change->gameObject().activeSelf());
    EXPECT_FALSE(level->camObj->GetComponent<sc::Camera>()->enabled());
    ASSERT_TRUE(level->camera2->activeSelf());
    frames(1);
    // The second follower takes its offset from where its camera stands when switched on.
    auto* second = level->camera2->GetComponent<CamFollower>();
    sc::Vec3 look;
    CamFollower::lookPoint(second->fw, second->bw, look);
    // The look point is read after that frame, so the tolerance leaves room for the truck having
    // moved a little.
    EXPECT_NEAR(second->inidist, glm::distance(look, sc::Vec3(-30, 0, -50)), 0.5f);
}

}  // namespace
}  // namespace game::test
