// The player's hit dispatch: the target component is found by the tag of the collider's object
// and, for "Enemy", by the first of four classes the object carries.
#include <functional>

#include "GameplayFixture.h"
#include "platform/physics2d/BoxCollider2D.h"

namespace game::test {
namespace {

class HitDispatchTest : public GameplayFixture {
  protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        startLevel({.ground = false});
        frames(1);
    }
    sc::SceneObject* target(const std::string& tag) { return box("Target", tag, "Enemy", {100, 100}); }
    void hit(sc::SceneObject* object, bool blast) {
        level->playerBulletHitCheck(*object->GetComponent<sc::BoxCollider2D>(), blast, false);
    }
};

// What a row of the dispatch table receives.
struct DispatchCase {
    const char* tag;
    std::function<sc::Component*(sc::SceneObject&)> addReceiver;
    std::function<sc::Component*(sc::SceneObject&)> addBystander;  // carried too, must get nothing
};

template <class T>
sc::Component* add(sc::SceneObject& o) {
    return o.AddComponent<T>();
}
std::size_t hitsOf(sc::Component* c) {
    return c ? dynamic_cast<HitRecorder&>(*c).hits.size() : 0;
}

TEST_F(HitDispatchTest, EachTagReachesItsClass) {
    const DispatchCase cases[] = {
        {"EnemyShip", add<ShipDouble>, add<CratesDouble>},
        {"Enemy", add<OppTruckDouble>, add<Enemy1Double>},
        {"Enemy", add<Enemy1Double>, add<StaticEnemy1Double>},
        {"Enemy", add<StaticEnemy1Double>, add<StaticEnemy2Double>},
        {"Enemy", add<StaticEnemy2Double>, add<JunkCarDouble>},
        {"JunkCar", add<JunkCarDouble>, add<OppTruckDouble>},
        {"oilTank", add<OilTankerDouble>, add<BarrelDouble>},
        {"crates", add<CratesDouble>, add<DoorDouble>},
        {"barrels", add<BarrelDouble>, add<CratesDouble>},
        {"door", add<DoorDouble>, add<RoboDouble>},
        {"robo", add<RoboDouble>, add<BigRoboDouble>},
        {"BigRobo", add<BigRoboDouble>, add<RoboDouble>},
    };
    for (const DispatchCase& c : cases) {
        SCOPED_TRACE(c.tag);
        sc::SceneObject* object = target(c.tag);
        sc::Component* bystander = c.addBystander(*object);
        sc::Component* receiver = c.addReceiver(*object);
        hit(object, false);
        EXPECT_EQ(hitsOf(receiver), 1u);
        EXPECT_EQ(hitsOf(bystander), 0u);
        sc::Destroy(object);
        frames(1);
    }
}

TEST_F(HitDispatchTest, HitCarriesTheDamageValueAndTheBlastFlag) {
    sc::SceneObject* object = target("crates");
    auto* crates = object->AddComponent<CratesDouble>();
    hit(object, false);
    hit(object, true);
    ASSERT_EQ(crates->hits.size(), 2u);
    EXPECT_EQ(crates->hits[0].strength, 1);
    EXPECT_FALSE(crates->hits[0].totalBlast);
    EXPECT_TRUE(crates->hits[1].totalBlast);
    level->enemyDamageValue = 0.2f;
    hit(object, false);
    EXPECT_FLOAT_EQ(crates->hits[2].strength, 0.2f);
}

TEST_F(HitDispatchTest, OtherTagsAndMissingClassesDoNothing) {
    for (const char* tag : {"Path", "Player", "Untagged", "Enemy", "JunkCar"}) {
        SCOPED_TRACE(tag);
        sc::SceneObject* object = target(tag);
        auto* crates = object->AddComponent<CratesDouble>();  // not a class of these rows
        hit(object, true);
        EXPECT_TRUE(crates->hits.empty());
    }
}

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
