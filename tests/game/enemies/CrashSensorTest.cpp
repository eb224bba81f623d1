// The turn-over sensor of a vehicle and the fall zone under the track. The sensor crashes the
// hostile truck or the gun carrier it sits on, whichever the vehicle is.
#include <gtest/gtest.h>

#include <ostream>

#include "../LevelFixture.h"
#include "game/enemies/OppTruckController.h"
#include "game/enemies/checkCrashing.h"
#include "game/enemies/checkFallDown.h"
#include "game/enemies/enemy1Controller.h"
#include "game/gameplay/TruckController.h"
#include "platform/physics2d/Collision2D.h"

using namespace game;
using namespace game::test;

namespace {

// Builds a vehicle with a crash sensor as its child. Tests either let physics bring the sensor
// into contact or call its handlers directly with a chosen surface, then read the outcome from the
// level, the vehicle and the log lines.
class SensorTest : public LevelFixture {
  protected:
    // Makes the sensor, the fall zone and both enemy vehicles known by name before a test adds
    // them.
    SensorTest() {
        sc::registerComponent<checkCrashing>("checkCrashing");
        sc::registerComponent<checkFallDown>("checkFallDown");
        sc::registerComponent<OppTruckController>("OppTruckController");
        sc::registerComponent<enemy1Controller>("enemy1Controller");
    }

    // A vehicle with its turn-over sensor (a trigger box child); the vehicle's component is
    // switched off so only the sensor acts.
    template <class Vehicle>
    Vehicle* vehicle(const std::string& tag, bool isMyPlayer, sc::Vec3 position = {0, 10, 0}) {
        // Also stored in the fixture, so that a test can add further components to the same
        // vehicle.
        car = runtime.createObject("Vehicle");
        car->setTag(tag);
        car->transform().setPosition(position);
        car->AddComponent<sc::Rigidbody2D>();
        auto* component = car->AddComponent<Vehicle>();
        // Switched off before any frame runs, so a wreck seen later can be put down to the sensor.
        component->setEnabled(false);
        sensorObject = runtime.createObject("Sensor", car);
        sensorObject->transform().setLocalPosition({0, 1, 0});
        auto* box = sensorObject->AddComponent<sc::BoxCollider2D>();
        // As a trigger the box reports contacts without holding the vehicle up.
        box->setIsTrigger(true);
        sensor = sensorObject->AddComponent<checkCrashing>();
        sensor->isMyPlayer = isMyPlayer;
        return component;
    }

    // Makes a surface at x = 100, far from the vehicle at x = 0, so that it is touched only
    // through the handler calls a test makes.
    sc::Collider2D& surface(const std::string& tag) {
        return *ground("Surface " + tag, {100, 0, 0}, {4, 1}, tag)->GetComponent<sc::BoxCollider2D>();
    }

    // These three are null until vehicle() is called and then refer to the vehicle made last.
    sc::SceneObject* car = nullptr;
    sc::SceneObject* sensorObject = nullptr;
    checkCrashing* sensor = nullptr;
};

TEST_F(SensorTest, PlayerTurnedOverOntoThePathCrashes) {
    vehicle<TruckController>("Player", true, {0, 3, 0});
    ground("Track", {0, 0, 0}, {20, 1}, "Path");
    // vehicle() gives the car no collider of its own, so nothing but the sensor's box meets the
    // track.
    run(1);  // the truck falls until its sensor touches the track
    // Each line must appear exactly once; a repeated crash would log it again.
    EXPECT_EQ(count("checkPlayerNCrash method call"), 1);
    EXPECT_EQ(count("checkPlayerNCrash"), 1);
    EXPECT_EQ(count("crashTruck"), 1);
    EXPECT_TRUE(level->isCrashed);
}

// A surface tag and whether touching it has to crash the vehicle.
struct SurfaceCase {
    const char* tag;
    bool crashes;
};

// GoogleTest finds this by its name and uses it to describe the parameter in failure messages;
// without it the struct would be shown as raw bytes.
void PrintTo(const SurfaceCase& c, std::ostream* os) {
    *os << "surface tagged " << c.tag;
}

// Adds the parameter through WithParamInterface because SensorTest already brings in the test base
// class, which TestWithParam would bring in a second time.
class SensorSurfaceTest : public SensorTest, public ::testing::WithParamInterface<SurfaceCase> {};

// The tag becomes part of the test's name, so a tag added here must be unique and made of letters
// and digits only.
INSTANTIATE_TEST_SUITE_P(Surfaces, SensorSurfaceTest,
                         ::testing::Values(SurfaceCase{"Path", true}, SurfaceCase{"Untagged", false},
                                           SurfaceCase{"Player", false}, SurfaceCase{"crates", false}),
                         [](const auto& info) { return std::string(info.param.tag); });

TEST_P(SensorSurfaceTest, TriggerOnlyOnPath) {
    vehicle<TruckController>("Player", true);
    // Calls the handler directly, so the outcome depends on the surface's tag and not on how
    // bodies move.
    sensor->OnTriggerEnter2D(surface(GetParam().tag));
    EXPECT_EQ(level->isCrashed, GetParam().crashes);
    EXPECT_EQ(count("crashTruck"), GetParam().crashes ? 1 : 0);
}

TEST_P(SensorSurfaceTest, CollisionLogsAlwaysCrashesOnlyOnPath) {
    auto* opp = vehicle<OppTruckController>("Enemy", false);
    sc::Collision2D hit;
    // Only the collider is filled in, and that is all this test gives the handler to decide on.
    hit.collider = &surface(GetParam().tag);
    sensor->OnCollisionEnter2D(hit);
    // The second contact shows that the log line comes with each collision, whatever the tag,
    // while the wreck still depends on the Path tag.
    sensor->OnCollisionEnter2D(hit);
    EXPECT_EQ(count("crash player in collision"), 2);
    EXPECT_EQ(opp->wrecked(), GetParam().crashes);
    EXPECT_FALSE(level->isCrashed);  // an enemy's crash is not the level's
}

TEST_F(SensorTest, PlayerSensorCrashesOnlyOnce) {
    vehicle<TruckController>("Player", true);
    sc::Collider2D& path = surface("Path");
    sensor->OnTriggerEnter2D(path);
    // By now the first contact has crashed the level, so the second must be ignored.
    sensor->OnTriggerEnter2D(path);
    EXPECT_EQ(count("checkPlayerNCrash"), 1);
    EXPECT_EQ(count("crashTruck"), 1);
}

TEST_F(SensorTest, EnemySensorCrashesItsVehicle) {
    auto* gunCarrier = vehicle<enemy1Controller>("Enemy", false);
    // With isMyPlayer false the crash goes to the vehicle carrying the sensor, and the level's own
    // flag stays untouched.
    sensor->OnTriggerEnter2D(surface("Path"));
    EXPECT_TRUE(gunCarrier->isDestroyed);
    EXPECT_FALSE(level->isCrashed);
}

TEST_F(SensorTest, HostileTruckTakesPrecedenceOverGunCarrier) {
    auto* opp = vehicle<OppTruckController>("Enemy", false);
    // The same object now carries both vehicle types, so the sensor has to choose; only the truck
    // may be wrecked.
    auto* gunCarrier = car->AddComponent<enemy1Controller>();
    sensor->OnTriggerEnter2D(surface("Path"));
    EXPECT_TRUE(opp->wrecked());
    EXPECT_FALSE(gunCarrier->isDestroyed);
}

TEST_F(SensorTest, NoEnemyCrashAfterThePlayerCrashed) {
    auto* opp = vehicle<OppTruckController>("Enemy", false);
    // Set by hand, without a player crash, to show that the flag alone holds back both the trigger
    // and the collision handler.
    level->isCrashed = true;
    sc::Collider2D& path = surface("Path");
    sensor->OnTriggerEnter2D(path);
    sc::Collision2D hit;
    hit.collider = &path;
    sensor->OnCollisionEnter2D(hit);
    EXPECT_FALSE(opp->wrecked());
    EXPECT_EQ(count("checkPlayerNCrash"), 0);
}

// Adds a fall zone centred at y = -20 to the sensor fixture, whose constructor has already
// registered the component. The sensor's vehicle is not built unless a test asks for it.
class FallZoneTest : public SensorTest {
  protected:
    FallZoneTest() {
        zoneObject = trigger("FallZone", {0, -20, 0});
        zoneObject->transform().setLocalScale({40, 2, 1});
        zone = zoneObject->AddComponent<checkFallDown>();
    }
    sc::SceneObject* zoneObject;
    checkFallDown* zone;
};

TEST_F(FallZoneTest, ZoneIsHiddenAtItsFirstFrame) {
    // The renderer is still on before any frame has run, which shows that it is the zone that
    // hides it later.
    EXPECT_TRUE(zoneObject->GetComponent<sc::MeshRenderer>()->enabled());
    run(0.02f);
    EXPECT_FALSE(zoneObject->GetComponent<sc::MeshRenderer>()->enabled());
}

TEST_F(FallZoneTest, TruckFallingInCrashesOnce) {
    // A dynamic body starting at y = -10, above the zone, so gravity carries it in and the real
    // trigger path is tested.
    sc::SceneObject* truck = box("Truck", {0, -10, 0}, {2, 1}, sc::RigidbodyType2D::Dynamic, "Player");
    truck->AddComponent<TruckController>()->setEnabled(false);
    run(2);
    // The line still says False although this entry causes the crash, so it is written before the
    // flag changes.
    EXPECT_TRUE(logged("checkFallDown OnTriggerEnter2D tag=Player isCrashed=False"));
    EXPECT_EQ(count("checkPlayerNCrash method call"), 1);
    EXPECT_EQ(count("crashTruck"), 1);
    EXPECT_TRUE(level->isCrashed);
}

TEST_F(FallZoneTest, SecondEntryWhileCrashedOnlyLogs) {
    // Kinematic and placed far from the zone, so the two direct calls below are the only entries.
    sc::SceneObject* truck = box("Truck", {50, 50, 0}, {2, 1}, sc::RigidbodyType2D::Kinematic, "Player");
    truck->AddComponent<TruckController>()->setEnabled(false);
    auto& collider = *truck->GetComponent<sc::BoxCollider2D>();
    zone->OnTriggerEnter2D(collider);
    zone->OnTriggerEnter2D(collider);
    EXPECT_EQ(count("checkFallDown OnTriggerEnter2D tag=Player isCrashed=False"), 1);
    // The second entry is logged with the flag now True and goes no further, which leaves the
    // crash lines at one each.
    EXPECT_EQ(count("checkFallDown OnTriggerEnter2D tag=Player isCrashed=True"), 1);
    EXPECT_EQ(count("checkPlayerNCrash"), 1);
    EXPECT_EQ(count("crashTruck"), 1);
}

TEST_F(FallZoneTest, OtherObjectsFallThroughHarmlessly) {
    sc::SceneObject* rock = box("Rock", {50, 50, 0}, {2, 1}, sc::RigidbodyType2D::Kinematic, "crates");
    zone->OnTriggerEnter2D(*rock->GetComponent<sc::BoxCollider2D>());
    // An object with another tag is logged like the truck but must not start the crash.
    EXPECT_TRUE(logged("checkFallDown OnTriggerEnter2D tag=crates isCrashed=False"));
    EXPECT_EQ(count("checkPlayerNCrash"), 0);
    EXPECT_FALSE(level->isCrashed);
}

}  // namespace
