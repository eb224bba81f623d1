// Bridge, platform, ships and the hidden path, driven by the truck entering their triggers.
#include <gtest/gtest.h>

#include <cmath>

#include "../LevelFixture.h"
#include "game/level/LevelTypes.h"
#include "game/level/movIngBridgeTrigger.h"
#include "game/level/movingBridgeExitTrigger.h"
#include "game/level/movingPlatform.h"
#include "game/level/movingShip.h"
#include "game/level/movingpathShip.h"
#include "game/level/transPathTrigger.h"
#include "platform/physics2d/Collision2D.h"

using namespace game;
using namespace game::test;

namespace {

// Each test builds a trigger or a ship and lets one floating truck meet it, then reads positions,
// parents and active flags. The meeting happens in one of two ways: driveThrough moves the truck
// and leaves the physics steps to find the overlap, while a direct call of the handler with
// truckCollider() fixes the exact moment of entry. Bridges and platforms move the parent of their
// trigger; ships carry the truck by becoming its parent, and exit triggers undo that.
class MovingPiecesTest : public LevelFixture {
  protected:
    MovingPiecesTest() {
        registerLevelTypes();
        // A floating truck (dynamic, so it meets triggers; no gravity, so it stays put).
        truck = box("Truck", {-100, 0, 0}, {2, 1}, sc::RigidbodyType2D::Dynamic, "Player");
        truck->GetComponent<sc::Rigidbody2D>()->setGravityScale(0);
        level->playerCar = truck;
    }

    // Teleports the truck into `where` for a few physics steps, then far away again.
    void driveThrough(const sc::SceneObject& where) {
        // Moving the truck is not enough, as the overlap is only found when physics steps. Each
        // stop lasts 3 frames, so a call uses up 0.12 s in total, which tests that measure motion
        // afterwards must count in.
        truck->transform().setPosition(where.transform().position());
        run(0.06f);
        truck->transform().setPosition({-100, 0, 0});
        run(0.06f);
    }

    // For tests that call a trigger or collision handler themselves instead of waiting for
    // physics.
    sc::Collider2D& truckCollider() { return *truck->GetComponent<sc::BoxCollider2D>(); }

    sc::SceneObject* truck = nullptr;
};

TEST_F(MovingPiecesTest, TriggerMarkersAreHidden) {
    sc::SceneObject* bridge = runtime.createObject("Bridge");
    // This trigger and the lift below get a parent because the parent is what they move; the other
    // two stand alone.
    sc::SceneObject* bridgeTrigger = trigger("BridgeTrigger", {0, 2, 0}, bridge);
    bridgeTrigger->AddComponent<movIngBridgeTrigger>();
    sc::SceneObject* exit = trigger("Exit", {5, 0, 0});
    exit->AddComponent<movingBridgeExitTrigger>();
    sc::SceneObject* lift = trigger("Lift", {0, 0, 0}, runtime.createObject("Platform"));
    lift->AddComponent<movingPlatform>();
    sc::SceneObject* path = trigger("PathTrigger", {0, 0, 0});
    path->AddComponent<transPathTrigger>();
    // Created: the bridge and path triggers hide at once, the others at their first frame.
    EXPECT_FALSE(bridgeTrigger->GetComponent<sc::MeshRenderer>()->enabled());
    EXPECT_FALSE(path->GetComponent<sc::MeshRenderer>()->enabled());
    run(0.02f);
    EXPECT_FALSE(exit->GetComponent<sc::MeshRenderer>()->enabled());
    EXPECT_FALSE(lift->GetComponent<sc::MeshRenderer>()->enabled());
}

TEST_F(MovingPiecesTest, BridgeOscillatesForEverAfterOneEntry) {
    sc::SceneObject* bridge = runtime.createObject("Bridge");
    bridge->transform().setLocalPosition({30, 1, 0});
    sc::SceneObject* start = trigger("BridgeTrigger", {0, 2, 0}, bridge);
    start->AddComponent<movIngBridgeTrigger>();
    run(0.1f);

    // The trigger is a child of the bridge, so the truck goes to its world position (30, 3), not
    // to its local (0, 2).
    driveThrough(*start);
    EXPECT_FALSE(start->activeSelf());
    EXPECT_FALSE(start->GetComponent<sc::BoxCollider2D>()->enabled());
    EXPECT_EQ(sc::Tween::Count(*bridge), 1);
    // The bridge travels between its height (1) and the trigger's local height + 10 (12).
    float low = 1e9f, high = -1e9f;
    // The 6 s cover what is left of the one second wait and about two and a half round trips of 2
    // s, so both ends of the travel are reached.
    for (int i = 0; i < 300; ++i) {  // 6 s
        runtime.frame(0.02f);
        const float y = bridge->transform().localPosition().y;
        low = std::min(low, y);
        high = std::max(high, y);
    }
    EXPECT_NEAR(low, 1, 0.05f);
    EXPECT_NEAR(high, 12, 0.05f);
    EXPECT_FLOAT_EQ(bridge->transform().localPosition().x, 30);

    // A second entry finds the trigger switched off: still one motion.
    driveThrough(*start);
    EXPECT_EQ(sc::Tween::Count(*bridge), 1);
}

TEST_F(MovingPiecesTest, BridgeTakesOneSecondEachWayAfterOneSecond) {
    sc::SceneObject* bridge = runtime.createObject("Bridge");
    sc::SceneObject* start = trigger("BridgeTrigger", {0, 2, 0}, bridge);
    // Calling the handler directly starts the clock at zero, without the 0.12 s that driveThrough
    // takes.
    start->AddComponent<movIngBridgeTrigger>()->OnTriggerEnter2D(truckCollider());
    run(1);
    EXPECT_NEAR(bridge->transform().localPosition().y, 0, 0.25f);
    run(0.5f);
    // Half way through the climb the bridge is half way up: from 0 to 2 + 10 = 12, so 6. The climb
    // averages 0.24 units per 0.02 s frame, so the tolerance of 0.25 allows for about one frame.
    EXPECT_NEAR(bridge->transform().localPosition().y, 6, 0.25f);
    run(0.5f);
    EXPECT_NEAR(bridge->transform().localPosition().y, 12, 0.25f);
    run(1);
    EXPECT_NEAR(bridge->transform().localPosition().y, 0, 0.25f);
}

TEST_F(MovingPiecesTest, ExitTriggersLetGoOfTheTruck) {
    sc::SceneObject* ship = runtime.createObject("Ship");
    ship->transform().setPosition({4, 3, 0});
    sc::SceneObject* bridgeExit = trigger("BridgeExit", {0, 0, 0});
    // With this flag set, the component that starts a bridge lets go of the truck instead, and it
    // can do so repeatedly.
    bridgeExit->AddComponent<movIngBridgeTrigger>()->movingBridgeExitTrigger = true;
    sc::SceneObject* oneShotExit = trigger("OneShotExit", {0, 0, 0});
    oneShotExit->AddComponent<movingBridgeExitTrigger>();
    sc::SceneObject* platformExit = trigger("PlatformExit", {0, 0, 0}, runtime.createObject("Platform"));
    platformExit->AddComponent<movingPlatform>()->isExitTrigger = true;
    run(0.02f);

    const auto enter = [&](sc::SceneObject& exit) {
        // The ship stands at (4, 3), so a truck at world (7, 8) has the local position (3, 5).
        // Finding it at (7, 8) after the release shows that the world position was kept, not the
        // local one.
        truck->transform().SetParent(ship, true);
        truck->transform().setPosition({7, 8, 0});
        // Passing the entry to every component lets one helper serve all three exit kinds without
        // knowing their types.
        for (std::size_t i = 0; i < exit.componentCount(); ++i)
            exit.componentAt(i).OnTriggerEnter2D(truckCollider());
        EXPECT_EQ(truck->parent(), nullptr) << exit.name();
        EXPECT_EQ(truck->transform().position(), sc::Vec3(7, 8, 0)) << exit.name();
    };
    enter(*bridgeExit);
    enter(*bridgeExit);  // stays armed
    EXPECT_TRUE(bridgeExit->activeSelf());
    enter(*oneShotExit);
    EXPECT_FALSE(oneShotExit->activeSelf());
    enter(*platformExit);
    EXPECT_FALSE(platformExit->activeSelf());
    EXPECT_FALSE(platformExit->GetComponent<sc::BoxCollider2D>()->enabled());
}

TEST_F(MovingPiecesTest, PlatformClosesInOnThirtyUnitsUp) {
    sc::SceneObject* platform = runtime.createObject("Platform");
    platform->transform().setPosition({10, 2, 0});
    sc::SceneObject* lift = trigger("Lift", {0, 1, 0}, platform);
    lift->AddComponent<movingPlatform>();
    run(0.1f);
    driveThrough(*lift);
    EXPECT_TRUE(lift->activeSelf());
    // Unlike the bridge trigger, the lift object stays active and only its collider goes off, so a
    // second entry cannot occur while the platform climbs.
    EXPECT_FALSE(lift->GetComponent<sc::BoxCollider2D>()->enabled());

    // Each 0.02 s step covers 0.7 × 0.02 of the remaining distance.
    const auto heightAfter = [&](int steps) {
        // Starts from the present height because the platform already rose during driveThrough.
        // Over 50 steps the remaining distance shrinks to 0.986^50, about 0.49 of itself: from 2
        // the platform would reach roughly 17.
        float y = platform->transform().position().y;
        for (int i = 0; i < steps; ++i)
            y += (32 - y) * 0.014f;
        return y;
    };
    // Worked out before the run, since the helper reads the platform's current height.
    const float expected = heightAfter(50);
    run(1);
    EXPECT_NEAR(platform->transform().position().y, expected, 1e-3f);
    run(20);
    // Each step covers only a share of what is left, so even 1000 more steps bring the platform
    // close to 32 without arriving.
    EXPECT_LT(platform->transform().position().y, 32);
    EXPECT_GT(platform->transform().position().y, 31.99f);
    EXPECT_FLOAT_EQ(platform->transform().position().x, 10);
}

TEST_F(MovingPiecesTest, ShipMovesAlongXAndBobsOnTheRealClock) {
    sc::SceneObject* shipObject = runtime.createObject("Ship");
    shipObject->transform().setPosition({1, 50, -4});
    auto* ship = shipObject->AddComponent<movingShip>();
    ship->horizontalSpeed = 0.5f;
    ship->verticalSpeed = 2;
    ship->amplitude = 3;
    // The bobbing is centred on posY, not on the height the ship was placed at: it starts at 50
    // but swings between 10 - 3 = 7 and 10 + 3 = 13.
    ship->posY = 10;
    run(1);  // 50 physics steps
    const sc::Vec3 p = shipObject->transform().position();
    EXPECT_NEAR(p.x, 1 + 0.5f * 50, 1e-3f);
    EXPECT_NEAR(p.y, std::sin(sc::Time::realtimeSinceStartup() * 2) * 3 + 10, 1e-4f);
    EXPECT_FLOAT_EQ(p.z, -4);

    // Paused: no steps, so no travel, while the real clock runs on.
    sc::Time::setTimeScale(0);
    run(1);
    EXPECT_NEAR(shipObject->transform().position().x, 26, 1e-3f);
    // The time scale is set by a static call, not on this runtime, so it is put back before the
    // test ends.
    sc::Time::setTimeScale(1);
}

TEST_F(MovingPiecesTest, ShipPicksTheTruckUpOnceAndCarriesIt) {
    sc::SceneObject* shipObject = box("Ship", {0, 0, 0}, {8, 1}, sc::RigidbodyType2D::Kinematic);
    auto* carrier = shipObject->AddComponent<movingpathShip>();
    sc::Collision2D hit;
    hit.collider = &truckCollider();

    // Something else touching the ship is not picked up.
    sc::SceneObject* rock = box("Rock", {0, 5, 0}, {1, 1}, sc::RigidbodyType2D::Kinematic);
    sc::Collision2D rockHit;
    rockHit.collider = rock->GetComponent<sc::BoxCollider2D>();
    carrier->OnCollisionEnter2D(rockHit);
    EXPECT_EQ(rock->parent(), nullptr);

    truck->transform().setPosition({1, 1, 0});
    // Repeated contacts must neither change the parent again nor shift the truck.
    for (int i = 0; i < 3; ++i)
        carrier->OnCollisionEnter2D(hit);
    EXPECT_EQ(truck->parent(), shipObject);
    EXPECT_EQ(truck->transform().position(), sc::Vec3(1, 1, 0));
    shipObject->transform().setPosition({5, 0, 0});
    // The truck keeps its offset from the ship: 1 + 5 = 6.
    EXPECT_EQ(truck->transform().position(), sc::Vec3(6, 1, 0));

    // Let go of by an exit trigger, the truck is never picked up again.
    sc::SceneObject* exit = trigger("Exit", {40, 0, 0});
    exit->AddComponent<movIngBridgeTrigger>()->movingBridgeExitTrigger = true;
    exit->GetComponent<movIngBridgeTrigger>()->OnTriggerEnter2D(truckCollider());
    EXPECT_EQ(truck->parent(), nullptr);
    // The ship remembers that it has carried this truck, so a contact after the release does not
    // take it back.
    carrier->OnCollisionEnter2D(hit);
    EXPECT_EQ(truck->parent(), nullptr);
}

// A truck whose body rides high touches the deck with its wheels only; a truck made anew at a save
// point after a crash drives onto the ship a second time.
TEST_F(MovingPiecesTest, ShipPicksUpATruckTouchingItWithAWheelAndEveryNewTruck) {
    sc::SceneObject* shipObject = box("Ship", {0, 0, 0}, {8, 1}, sc::RigidbodyType2D::Kinematic);
    auto* carrier = shipObject->AddComponent<movingpathShip>();
    // The wheel is an untagged child with a body of its own, so the ship has to find its way from
    // the collider it touched to the truck, and it must adopt the truck, not the wheel.
    sc::SceneObject* wheel =
        box("Wheel", {1, 0.5f, 0}, {0.5f, 0.5f}, sc::RigidbodyType2D::Dynamic, "Untagged", truck);
    sc::Collision2D wheelHit;
    wheelHit.collider = wheel->GetComponent<sc::BoxCollider2D>();
    carrier->OnCollisionEnter2D(wheelHit);
    EXPECT_EQ(truck->parent(), shipObject);

    sc::SceneObject* exit = trigger("Exit", {40, 0, 0});
    exit->AddComponent<movIngBridgeTrigger>()->movingBridgeExitTrigger = true;
    exit->GetComponent<movIngBridgeTrigger>()->OnTriggerEnter2D(truckCollider());
    ASSERT_EQ(truck->parent(), nullptr);

    sc::SceneObject* second = box("Truck", {2, 1, 0}, {2, 1}, sc::RigidbodyType2D::Dynamic, "Player");
    // The new truck takes the old one's place as the player's car. Having carried the first must
    // not stop the ship from taking this one.
    level->playerCar = second;
    sc::Collision2D secondHit;
    secondHit.collider = second->GetComponent<sc::BoxCollider2D>();
    carrier->OnCollisionEnter2D(secondHit);
    EXPECT_EQ(second->parent(), shipObject);
}

TEST_F(MovingPiecesTest, TruckLandingOnAShipRidesAlong) {
    sc::SceneObject* shipObject = box("Ship", {0, 0, 0}, {8, 1}, sc::RigidbodyType2D::Kinematic);
    shipObject->AddComponent<movingpathShip>();
    // Here no handler is called by hand: gravity drops the truck on the deck, and the physics
    // contact itself has to cause the pickup.
    truck->GetComponent<sc::Rigidbody2D>()->setGravityScale(1);
    truck->transform().setPosition({0, 2, 0});
    run(1);
    EXPECT_EQ(truck->parent(), shipObject);
}

TEST_F(MovingPiecesTest, HiddenPathAppearsAfterTheRaysHaveGrown) {
    sc::SceneObject* rays = runtime.createObject("Rays");
    sc::SceneObject* path = runtime.createObject("HiddenPath");
    sc::SceneObject* gate = runtime.createObject("Gate");
    gate->SetActive(false);  // filled in before it is created, as a scene load does
    gate->AddComponent<sc::MeshRenderer>();
    auto* box = gate->AddComponent<sc::BoxCollider2D>();
    box->setIsTrigger(true);
    auto* trans = gate->AddComponent<transPathTrigger>();
    trans->Rays = rays;
    trans->Path = path;
    // Activation alone must shrink the rays and hide the path, with no frame in between, so both
    // references have to be set by now.
    gate->SetActive(true);
    EXPECT_EQ(rays->transform().localScale(), sc::Vec3(0, 0, 0));
    EXPECT_FALSE(path->activeSelf());

    // Half a second without the truck shows that the path waits for the entry, not for time to
    // pass.
    run(0.5f);
    EXPECT_FALSE(path->activeSelf());
    driveThrough(*gate);  // 0.12 s
    EXPECT_FALSE(gate->activeSelf());
    EXPECT_FALSE(path->activeSelf());
    // The rays go on growing although the gate that started them is already inactive.
    EXPECT_GT(rays->transform().localScale().x, 0.3f);
    // Together with the 0.12 s of driveThrough this makes 0.26 s since the truck arrived, by which
    // time the growth must be complete.
    run(0.14f);
    EXPECT_TRUE(path->activeSelf());
    EXPECT_EQ(rays->transform().localScale(), sc::Vec3(1, 1, 1));
}

}  // namespace
