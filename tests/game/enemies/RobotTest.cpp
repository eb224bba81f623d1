// The small robot's bursts and the big robot's rest-and-aim cycle and death timeline.
#include <vector>

#include "game/enemies/bigRoboController.h"
#include "game/enemies/roboController.h"
#include "platform/physics3d/Rigidbody.h"
#include "platform/render/Camera.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace game::test {
namespace {

// Builds a small or a big robot at the origin, runs the level step by step and checks when shots
// appear and when parts of a dying robot change. robotBody makes the tagged 2D body that both
// robots share, and smallRobot and bigRobot add the controller, its markers and its shot
// templates. growthSteps turns a running count into the step numbers at which it rose, which the
// firing tests compare with the expected rhythm. A step lasts 0.02 s, so 50 steps make a second.
// The death tests instead run to just before and just after a scheduled moment.
class RobotTest : public EnemyFixture {
  protected:
    sc::SceneObject* robotBody(const std::string& name, const std::string& tag, sc::SceneObject* parent) {
        sc::SceneObject* object = runtime.createObject(name, parent);
        object->setTag(tag);
        object->transform().setPosition(sc::Vec3(0, 0, 0));
        object->AddComponent<sc::Rigidbody2D>()->setBodyType(sc::RigidbodyType2D::Kinematic);
        object->AddComponent<sc::BoxCollider2D>()->setSize({1, 3});
        return object;
    }
    roboController* smallRobot(float interval) {
        sc::SceneObject* object = robotBody("Robo", "robo", nullptr);
        auto* robot = object->AddComponent<roboController>();
        // The shot has no force and an empty mask: the tests on this robot count shots and don't
        // need them to fly or hit.
        robot->bullet2D = shotTemplate("test/still_shot", 0, "[]");
        robot->m_FireTransform.emplace_back(marker("FirePoint", sc::Vec3(-1, 1, 0), object));
        robot->nextBulletSpawnTime = interval;
        robot->Health = 3;
        return robot;
    }
    bigRoboController* bigRobot(float interval) {
        // The robot needs a parent because its death moves a sibling, the gate, and the test
        // checks that the stand itself stays put.
        sc::SceneObject* stand = runtime.createObject("RoboStand");
        sc::SceneObject* object = robotBody("BigRobo", "BigRobo", stand);
        auto* robot = object->AddComponent<bigRoboController>();
        robot->m_FireTransform.emplace_back(marker("FirePoint", sc::Vec3(-1, 2, 0), object));
        robot->FireTransformDirectionObjs.emplace_back(marker("AimPoint", sc::Vec3(-5, 2, 0), object));
        robot->nextBulletSpawnTime = interval;
        robot->Health = 3;
        level->seekerProjectileRobo = templ("fx/seeker", R"({"name": "Seeker"})");
        level->seekerMuzzle = templ("fx/seeker_muzzle", R"({"name": "SeekerMuzzle"})");
        return robot;
    }
    // The step numbers (from 1) in which the count of `probe` grew, over `total` steps.
    template <class Probe>
    std::vector<int> growthSteps(int total, Probe probe) {
        std::vector<int> at;
        // Whatever exists before the first step is the baseline and isn't reported as growth.
        int last = probe();
        for (int i = 1; i <= total; ++i) {
            steps(1);
            const int now = probe();
            if (now > last) at.push_back(i);
            // The count is followed downwards too, so after some objects vanish a new one still
            // registers. Several new objects in one step give a single entry.
            last = now;
        }
        return at;
    }
};

TEST_F(RobotTest, TheSmallRobotFiresBurstsOfSixAndReArmsNoEarlierThanOnePointFourSeconds) {
    smallRobot(0.1f);
    placeTruck(-20);
    const std::vector<int> at = growthSteps(250, [this] { return shots(); });
    ASSERT_GE(at.size(), 7u);
    EXPECT_GE(at[0], 70) << "armed 1.4 s after the first frame";
    for (std::size_t i = 1; i < 6; ++i) {
        // The interval of 0.1 s is 5 steps, and a shot may land one frame late, hence 5 or 6.
        EXPECT_GE(at[i] - at[i - 1], 5);
        EXPECT_LE(at[i] - at[i - 1], 6);
    }
    // The pause after the sixth shot is at least 1.4 s, or 70 steps; the upper bound allows one
    // more interval of 5 steps and one of rounding.
    EXPECT_GE(at[6] - at[5], 70);
    EXPECT_LE(at[6] - at[5], 76);
}

TEST_F(RobotTest, ASmallRobotTheTruckHasPassedCyclesItsBurstsWithoutShots) {
    roboController* robot = smallRobot(0.1f);
    placeTruck(20);
    run(1.6f);
    // The robot faces left and the truck is on its right. The burst counter still advances after
    // the 1.4 s of arming, though no shot is created.
    EXPECT_GT(robot->shotsInBurst(), 0);
    run(2);
    EXPECT_EQ(shots(), 0);
}

TEST_F(RobotTest, ABlastKillsTheSmallRobotButOnlyHurtsTheBigOne) {
    roboController* small = smallRobot(1);
    bigRoboController* big = bigRobot(1);
    steps(1);
    small->calculateDamage(1, true);
    big->calculateDamage(1, true);
    EXPECT_TRUE(small->isDestroyed);
    EXPECT_FLOAT_EQ(small->Health, 0);
    EXPECT_FALSE(big->isDestroyed);
    EXPECT_FLOAT_EQ(big->Health, 2);
}

TEST_F(RobotTest, HitsOnADyingRobotDoNotRestartItsDeath) {
    roboController* robot = smallRobot(1);
    steps(1);
    robot->calculateDamage(5, false);
    run(0.5f);
    robot->calculateDamage(5, false);
    robot->calculateDamage(0, true);
    EXPECT_EQ(count("crashRobo"), 1);
    // This is 1.06 s after the first hit. Had the hits at 0.5 s restarted the death, the collider
    // would stay until 1.5 s and the check would fail.
    run(0.56f);
    EXPECT_EQ(robot->GetComponent<sc::BoxCollider2D>(), nullptr) << "collision gone 1 s after the first hit";
    run(0.9f);
    EXPECT_NE(robot->GetComponent<sc::Rigidbody>(), nullptr);
}

TEST_F(RobotTest, TheBigRobotFiresOnlyWhileAimingAfterItsFirstRestSecond) {
    bigRobot(0.2f);
    placeTruck(-20);
    // 400 steps cover 8 s: the rest of the first second, the aiming up to 5 s, the rest until 6 s
    // and the start of the next aiming phase.
    const std::vector<int> at = growthSteps(400, [this] { return objectsNamed("Seeker"); });
    ASSERT_FALSE(at.empty());
    EXPECT_GT(at.front(), 50) << "nothing in the first second";
    for (int step : at) {
        const float t = static_cast<float>(step) * kStep;
        EXPECT_FALSE(t > 5.05f && t < 6.0f) << "fired while resting, at " << t << " s";
    }
    EXPECT_TRUE(std::any_of(at.begin(), at.end(), [](int s) { return s * kStep > 6.0f; })) << "aims again";
    EXPECT_GT(count("robo controller fire click"), 0);
}

TEST_F(RobotTest, TheBigRobotsDeathMovesTheGateOnItsStandAndHandsTheCameraBackAtFourPointEightSeconds) {
    bigRoboController* robot = bigRobot(10);
    sc::SceneObject* stand = robot->gameObject().parent();
    sc::SceneObject* gate = runtime.createObject("Gate", stand);
    level->camera2 = runtime.createObject("Camera2");
    sc::SceneObject* main = runtime.createObject("MainView");
    auto* camera = main->AddComponent<sc::Camera>();
    // The main view starts switched off with the second camera object active, so the handover at
    // the end shows as a change on both.
    camera->setEnabled(false);
    level->camObj = main;
    steps(1);
    robot->calculateDamage(5, false);
    // The death clock starts with the hit above. The runs add up to 0.96, 1.04, 1.84, 2.74, 4.72
    // and 4.92 s, placing checks on both sides of the collider's removal at 1 s and the handover
    // at 4.8 s.
    run(0.96f);
    EXPECT_NE(robot->GetComponent<sc::BoxCollider2D>(), nullptr);
    run(0.08f);
    EXPECT_EQ(robot->GetComponent<sc::BoxCollider2D>(), nullptr);
    run(0.8f);
    EXPECT_NE(robot->GetComponent<sc::Rigidbody>(), nullptr);
    run(0.9f);  // 2.74 s
    EXPECT_NEAR(gate->transform().localPosition().y, 0, 1e-3f);
    run(1.98f);  // 4.72 s
    EXPECT_FALSE(camera->enabled());
    EXPECT_TRUE(level->camera2->activeSelf());
    run(0.2f);  // 4.92 s: each scheduled step lands on the first frame at or after its time
    EXPECT_NEAR(gate->transform().localPosition().y, robot->movePosY, 1e-2f);
    EXPECT_EQ(stand->transform().localPosition(), sc::Vec3(0, 0, 0)) << "the stand and the wreck stay";
    EXPECT_TRUE(camera->enabled());
    EXPECT_FALSE(level->camera2->activeSelf());
}

}  // namespace
}  // namespace game::test
