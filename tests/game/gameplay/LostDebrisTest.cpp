// Wreckage far below the level leaves the 3D world instead of falling in it for ever; wreckage
// that came to rest is left where it lies, asleep, so Bullet no longer steps it.
#include "GameplayFixture.h"
#include "game/gameplay/LostDebris.h"
#include "platform/physics3d/BoxCollider.h"
#include "platform/physics3d/Physics3DWorld.h"
#include "platform/physics3d/Rigidbody.h"

namespace game::test {
namespace {

class LostDebrisTest : public GameplayFixture {
  protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        startLevel();
        frames(1);
    }

    // In the 3D world: a rigid body still on the object.
    static bool simulated(const sc::Ref<sc::SceneObject>& piece) {
        return piece && piece->GetComponent<sc::Rigidbody>() && piece->GetComponent<sc::BoxCollider>();
    }

    // A 3D box with a rigid body, as a wreck piece is made.
    sc::Ref<sc::SceneObject> piece(const char* name, sc::Vec3 at, bool kinematic = false,
                                   sc::SceneObject* parent = nullptr) {
        sc::SceneObject* o = runtime->createObject(name, parent);
        o->transform().setPosition(at);
        o->AddComponent<sc::BoxCollider>();
        o->AddComponent<sc::Rigidbody>()->isKinematic = kinematic;
        return sc::Ref<sc::SceneObject>(o);
    }
};

// The test level's track has its underside at y = -8.8, so pieces go below y = -108.8.
TEST_F(LostDebrisTest, APieceBelowTheKillDepthIsGoneAndTheRestStay) {
    const float killY = -8.8f - LostDebris::kBelowTrack;
    auto lost = piece("Lost", sc::Vec3(20, killY - 1, -2));
    auto falling = piece("StillFalling", sc::Vec3(40, killY + 50, -2));
    auto guard = piece("KinematicBelow", sc::Vec3(60, killY - 50, -2), true);
    auto wreck = piece("Wreck", sc::Vec3(80, killY + 200, -2));
    auto wheel = piece("Wheel", sc::Vec3(80, killY - 20, -2), false, wreck.get());
    frames(2);
    EXPECT_FALSE(simulated(lost)) << "below the kill depth";
    EXPECT_FALSE(simulated(wheel)) << "a wheel below goes on its own";
    EXPECT_TRUE(simulated(falling));
    EXPECT_TRUE(simulated(guard)) << "a kinematic body is placed by the game, not lost";
    EXPECT_TRUE(simulated(wreck)) << "its body is still above";
    EXPECT_TRUE(lost) << "the object stays, with its scripts' state";
    EXPECT_EQ(runtime->subsystem<sc::Physics3DWorld>()->bodyCount(), 4u) << "and the truck's debris guard";
    EXPECT_EQ(runtime->subsystem<sc::Physics3DWorld>()->colliderCount(), 4u) << "no shape left behind";
    // What keeps falling goes once it passes the depth: 50 units take about 3.2 s at 9.81 m/s².
    runFor(4);
    EXPECT_FALSE(simulated(falling));
    EXPECT_TRUE(simulated(wreck));
}

TEST_F(LostDebrisTest, DebrisThatCameToRestOnTheRoadSleepsAndStays) {
    sc::SceneObject* road = runtime->createObject("Road3D");
    road->transform().setPosition(sc::Vec3(100, -9, -2));
    road->AddComponent<sc::BoxCollider>()->size = sc::Vec3(40, 1, 10);
    auto crate = piece("Crate", sc::Vec3(100, -6, -2));
    auto* body = crate->GetComponent<sc::Rigidbody>();
    frames(2);
    EXPECT_FALSE(body->IsSleeping()) << "falling";
    runFor(5);
    ASSERT_TRUE(crate);
    EXPECT_TRUE(body->IsSleeping());
    EXPECT_NEAR(crate->transform().position().y, -8, 0.1f) << "lying on the road's top at y = -8.5";
}

}  // namespace
}  // namespace game::test
