// The player's hit dispatch: an object whose tag a shot may hit takes the hit through the
// `Damageable` it carries; other tags take nothing.
#include <functional>

#include "GameplayFixture.h"
#include "platform/physics2d/BoxCollider2D.h"

namespace game::test {
namespace {

// Calls the level's hit check directly with a target's collider, so no shot has to fly or collide
// and the tag and the receiver alone decide the result.
class HitDispatchTest : public GameplayFixture {
  protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        startLevel({.ground = false});
        frames(1);
    }
    sc::SceneObject* target(const std::string& tag) { return box("Target", tag, "Enemy", {100, 100}); }
    // The collider is dereferenced without a check, so the object passed in must carry a
    // `BoxCollider2D`.
    void hit(sc::SceneObject* object, bool blast) {
        level->playerBulletHitCheck(*object->GetComponent<sc::BoxCollider2D>(), blast, false);
    }
};

// Gives `AddComponent` the same signature for each type, so that different receivers fit into one
// table of functions.
template <class T>
sc::Component* add(sc::SceneObject& o) {
    return o.AddComponent<T>();
}

// Each hittable tag with the receiver the shipped content gives it.
struct DispatchCase {
    const char* tag;
    std::function<sc::Component*(sc::SceneObject&)> addReceiver;
};

// "Enemy" stands in the table four times because several kinds of receiver share that tag: the tag
// lets the hit through, and the component on the object decides who takes it.
TEST_F(HitDispatchTest, EachHittableTagReachesTheDamageableItCarries) {
    const DispatchCase cases[] = {
        {"EnemyShip", add<ShipDouble>},     {"Enemy", add<OppTruckDouble>},
        {"Enemy", add<Enemy1Double>},       {"Enemy", add<StaticEnemy1Double>},
        {"Enemy", add<StaticEnemy2Double>}, {"JunkCar", add<JunkCarDouble>},
        {"oilTank", add<OilTankerDouble>},  {"crates", add<CratesDouble>},
        {"barrels", add<BarrelDouble>},     {"door", add<DoorDouble>},
        {"robo", add<RoboDouble>},          {"BigRobo", add<BigRoboDouble>},
    };
    for (const DispatchCase& c : cases) {
        SCOPED_TRACE(c.tag);
        sc::SceneObject* object = target(c.tag);
        // The table returns a plain `Component`, so the cast crosses over to the recorder side of
        // the double. The reference form throws if a double does not record hits, instead of
        // yielding null.
        auto& receiver = dynamic_cast<HitRecorder&>(*c.addReceiver(*object));
        hit(object, false);
        EXPECT_EQ(receiver.hits.size(), 1u);
        // The target is destroyed and a frame run before the next one is made at the same place.
        sc::Destroy(object);
        frames(1);
    }
}

TEST_F(HitDispatchTest, HitCarriesTheDamageValueAndTheBlastFlag) {
    sc::SceneObject* object = target("crates");
    auto* crates = object->AddComponent<CratesDouble>();
    hit(object, false);
    hit(object, true);
    // Fatal, because the lines below index the recorded hits.
    ASSERT_EQ(crates->hits.size(), 2u);
    EXPECT_EQ(crates->hits[0].strength, 1);
    EXPECT_FALSE(crates->hits[0].totalBlast);
    EXPECT_TRUE(crates->hits[1].totalBlast);
    // The strength is read from the level at each hit: a value changed between two hits shows in
    // the next one.
    level->enemyDamageValue = 0.2f;
    hit(object, false);
    EXPECT_FLOAT_EQ(crates->hits[2].strength, 0.2f);
}

// The object does carry a receiver here and the blast flag is set, so the tag is what keeps the
// hit away.
TEST_F(HitDispatchTest, OtherTagsAndObjectsWithoutADamageableTakeNothing) {
    for (const char* tag : {"Path", "Player", "Untagged", "wheel"}) {
        SCOPED_TRACE(tag);
        sc::SceneObject* object = target(tag);
        auto* crates = object->AddComponent<CratesDouble>();
        hit(object, true);
        EXPECT_TRUE(crates->hits.empty());
    }
    // Nothing can record this hit; the check is that the call returns without a receiver to hand
    // it to.
    hit(target("Enemy"), true);  // a hittable tag on an object with nothing to damage
}

// The tag and the receiver sit on the parent, the collider on a child that is given no tag. The
// hit must not climb to the parent, so a collider on a child object needs the tag on that child.
TEST_F(HitDispatchTest, TheTagOfTheCollidersOwnObjectCounts) {
    sc::SceneObject* parent = runtime->createObject("Parent");
    parent->setTag("crates");
    auto* onParent = parent->AddComponent<CratesDouble>();
    sc::SceneObject* child = runtime->createObject("Child", parent);
    child->AddComponent<sc::BoxCollider2D>();
    hit(child, false);
    EXPECT_TRUE(onParent->hits.empty());
}

}  // namespace
}  // namespace game::test
