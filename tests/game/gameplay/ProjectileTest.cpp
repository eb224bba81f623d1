// What the weapons create: shots with their look-ahead ray and impact, beams, the flame, short
// effects, the trigger bullet, aiming at the spaceship and the garage copy of the firing code.
#include "GameplayFixture.h"
#include "game/gameplay/TruckcontrollerInGarage.h"
#include "game/gameplay/VfxBeam.h"
#include "game/gameplay/VfxFlameThrower.h"
#include "game/gameplay/bulletLogic.h"
#include "game/gameplay/playerBullet.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace game::test {
namespace {

using Kind = gamePlayHandler::effectTypes;

// Fires the truck's weapons, an enemy bullet and the garage copy of the firing code in a running
// level, and checks what they create, hit and leave behind. SetUp starts a level without ground
// and turns the truck and both wheels kinematic, so a fire point read before a shot still holds
// after it. Tests choose a weapon, fire once with Fire() or hold fireClick(true), put a wall that
// records its hits ahead, then step frames and count root objects by name. Frame length matters to
// the shot tests, since travel and look-ahead both scale with it.
class ProjectileTest : public GameplayFixture {
  protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        startLevel({.ground = false});
        frames(1);
        // Hold the truck still where it was created, so fire points stay put.
        body()->setBodyType(sc::RigidbodyType2D::Kinematic);
        // The wheels are bodies of their own, so holding only the truck's body would leave them
        // free to move.
        for (sc::SceneObject* wheel : {truck()->backWheel2D.get(), truck()->frontWheel2D.get()})
            wheel->GetComponent<sc::Rigidbody2D>()->setBodyType(sc::RigidbodyType2D::Kinematic);
        // A kinematic body keeps the velocity it has, so speed picked up during the first frame
        // would carry the fire points away.
        body()->setVelocity({0, 0});
        frames(1);
    }
    sc::Vec3 firePoint(int i) const {
        return truck()->m_FireTransform[static_cast<std::size_t>(i)]->transform().position();
    }
    // A crate-tagged wall whose near face is `distance` ahead of fire point 0, tall enough for all three.
    CratesDouble* wallAhead(float distance) {
        // The wall is 1 wide, so its centre lies half a unit beyond the wanted distance:
        // wallAhead(3) puts the centre at 3.5 and the near face at 3. It is 3 tall and reaches
        // from 1.2 below fire point 0 to 1.8 above it.
        const sc::Vec3 f = firePoint(0);
        sc::SceneObject* wall = box("Wall", "crates", "Default", {f.x + distance + 0.5f, f.y + 0.3f}, {1, 3});
        return wall->AddComponent<CratesDouble>();
    }
    // Steps through the weapons one by one, so `kind` must be one that NextWeapon reaches;
    // otherwise the loop never ends.
    void selectKind(Kind kind) {
        while (level->fxType != kind)
            level->NextWeapon();
    }
    std::vector<VfxBeam*> beams() const {
        std::vector<VfxBeam*> out;
        runtime->FindObjectsOfType(out);
        return out;
    }
};

TEST_F(ProjectileTest, ShotLooksTwoFramesAheadAndHitsBeforeArriving) {
    CratesDouble* wall = wallAhead(3);  // nearer than 100 / 60 × 2 = 3.33
    truck()->Fire();
    const float at60 = 1.0f / 60;
    runtime->frame(at60);
    // Each of the three shots has already dealt its hit, although it is only 1.67 units along and
    // the impact effect comes a frame later.
    EXPECT_EQ(wall->hits.size(), 3u);
    EXPECT_EQ(countRoots("VulcanImpact"), 0);
    auto* bullet = find<playerBullet>();
    ASSERT_NE(bullet, nullptr);
    EXPECT_TRUE(bullet->isHit);
    EXPECT_NEAR(bullet->transform().position().x - firePoint(0).x, 100 * at60, 1e-3f);
    runtime->frame(at60);
    EXPECT_EQ(countRoots("VulcanImpact"), 3);
    EXPECT_EQ(countRoots("Shot"), 0);
    // The count has not grown in the second frame: a shot marked isHit does not strike again on
    // arrival.
    EXPECT_EQ(wall->hits.size(), 3u);
}

// The first ray starts at the fire point and reaches 3.33, short of the wall at 4. The shot then
// moves 1.67, and the second ray reaches 5, so the hit falls in the second frame.
TEST_F(ProjectileTest, ShotBeyondTheLookAheadHitsOnALaterFrame) {
    CratesDouble* wall = wallAhead(4);
    truck()->Fire();
    runtime->frame(1.0f / 60);
    EXPECT_TRUE(wall->hits.empty());
    runtime->frame(1.0f / 60);
    EXPECT_EQ(wall->hits.size(), 3u);
}

TEST_F(ProjectileTest, ImpactFollowsTheKindSelectedWhenTheShotHits) {
    wallAhead(3);
    truck()->Fire();  // a Vulcan volley
    // Changed while the volley is already under way, so the impact can only be LaserImpact if the
    // kind is read at the hit and not stored in the shot.
    level->fxType = Kind::LaserImpulse;
    frames(2, 1.0f / 60);
    EXPECT_EQ(countRoots("LaserImpact"), 3);
    EXPECT_EQ(countRoots("VulcanImpact"), 0);
    sc::SceneObject* impact = findRoot("LaserImpact");
    // The impact sits on the wall's near face, not where the shot was when its ray hit.
    EXPECT_NEAR(impact->transform().position().x, firePoint(0).x + 3, 1e-3f);
    EXPECT_EQ(impact->transform().position().z, firePoint(0).z);
}

TEST_F(ProjectileTest, ShotThatHitsNothingIsGoneAfterItsLifetime) {
    // Turned so its forward axis, and with it the shot, points along +x.
    sc::Instantiate(templ("weapons/shot_default"), firePoint(0), sc::quatFromEuler(sc::Vec3(0, 90, 0)));
    // The two checks bracket the lifetime: the shot is still there after 0.9 s and gone by 1.1 s.
    runFor(0.9f);
    EXPECT_EQ(countRoots("ShortShot"), 1);
    runFor(0.2f);
    EXPECT_EQ(countRoots("ShortShot"), 0);
}

TEST_F(ProjectileTest, ShotsFaceTheirAimPoints) {
    truck()->Fire();
    // `projectile` holds the last shot of the volley, which is why it is compared with fire point
    // 2 and aim point 2.
    sc::SceneObject* shot = truck()->projectile.get();
    ASSERT_NE(shot, nullptr);
    const sc::Vec3 towards =
        glm::normalize(truck()->FireTransformDirectionObjs[2]->transform().position() - firePoint(2));
    EXPECT_NEAR(glm::distance(shot->transform().forward(), towards), 0, 1e-4f);
    EXPECT_EQ(truck()->muzzle->name(), "VulcanMuzzle");
}

TEST_F(ProjectileTest, VolleyFacesALiveSpaceshipAndTheAimPointsOnceItIsDestroyed) {
    const sc::Vec3 f = firePoint(0);
    sc::SceneObject* ship = runtime->createObject("Ship");
    ship->setLayer(runtime->project().layerIndex("EnemyShip"));
    ship->transform().setPosition(sc::Vec3(f.x + 10, f.y + 10, f.z));
    auto* controller = ship->AddComponent<ShipDouble>();
    // The collider is on a child, while blastObj must be the ship object itself, so the search has
    // to get from the collider it finds to the ship.
    sc::SceneObject* hull = runtime->createObject("Hull", ship);
    hull->setLayer(ship->layer());
    hull->AddComponent<sc::BoxCollider2D>();
    frames(1);
    ASSERT_EQ(level->blastObj.get(), ship);

    truck()->Fire();
    const sc::Vec3 toShip = glm::normalize(ship->transform().position() - firePoint(2));
    EXPECT_NEAR(glm::distance(truck()->projectile->transform().forward(), toShip), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(truck()->muzzle->transform().forward(), toShip), 0, 1e-4f);

    // Only the flag changes; the ship stays in the scene at the same place. The return to the aim
    // points therefore comes from isDestroyed, not from a missing object.
    controller->isDestroyed = true;
    truck()->Fire();
    // The aim points are level with their fire points, giving a forward y of 0; a shot still
    // facing the ship would point clearly upwards.
    EXPECT_NEAR(truck()->projectile->transform().forward().y, 0, 1e-4f);
}

TEST_F(ProjectileTest, BeamReachesItsFullLengthOrTheWall) {
    selectKind(Kind::PlasmaBeam);
    level->fireClick(true);
    frames(2);
    std::vector<VfxBeam*> live = beams();
    ASSERT_EQ(live.size(), 3u);
    // The search result is not taken to be in fire point order, so the beam of point 0 is picked
    // by its index.
    VfxBeam* first = nullptr;
    for (VfxBeam* b : live)
        if (b->beamPosIndex == 0) first = b;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->beamLength, 10);
    // Line points are in the beam's own space, where forward is z; the next check shows the same
    // end as 10 units along x in the world.
    EXPECT_EQ(first->lineRenderer->GetPosition(1), sc::Vec3(0, 0, 10));
    EXPECT_NEAR(glm::distance(first->rayImpact->transform().position(), firePoint(0) + sc::Vec3(10, 0, 0)), 0,
                1e-3f);
    EXPECT_NEAR(glm::distance(first->transform().position(), firePoint(0)), 0, 1e-4f);

    // Added while the beams are live: the length is worked out anew each frame and drops from 10
    // to 4 without firing again.
    CratesDouble* wall = wallAhead(4);
    frames(1);
    EXPECT_NEAR(first->beamLength, 4, 1e-3f);
    EXPECT_NEAR(first->rayImpact->transform().position().x, firePoint(0).x + 4, 1e-3f);
    const std::size_t perFrame = wall->hits.size();
    EXPECT_EQ(perFrame, 3u);  // one hit per beam and frame
    frames(9);
    // Three hits in the first frame and 27 in the next nine make 30, ten times the first frame's
    // count.
    EXPECT_EQ(wall->hits.size(), 10 * perFrame);
    EXPECT_TRUE(logged("beam collided tag=crates::name=Wall"));
}

TEST_F(ProjectileTest, HeavyBeamTruckDealsAFifthPerBeamFrame) {
    level->enemyDamageValue = 0.2f;
    selectKind(Kind::PlasmaBeamHeavy);
    level->fireClick(true);
    frames(1);
    // The wall comes after the beams' first frame, so exactly the ten frames that follow are
    // counted: 3 × 10 × 0.2 = 6.
    CratesDouble* wall = wallAhead(4);
    frames(10);
    float dealt = 0;
    for (const auto& h : wall->hits)
        dealt += h.strength;
    EXPECT_NEAR(dealt, 3 * 10 * 0.2f, 1e-3f);  // three beams, ten frames
}

TEST_F(ProjectileTest, BeamAnimatesItsTextureOffset) {
    selectKind(Kind::PlasmaBeam);
    level->fireClick(true);
    frames(1);
    VfxBeam* b = beams().front();
    EXPECT_GE(b->initialBeamOffset, 0);
    EXPECT_LE(b->initialBeamOffset, 5);
    b->AnimateUV = true;
    b->UVTime = 2;
    frames(1);
    // The offset is time × UVTime plus the beam's own start offset; at 0.5 s with a start of 3 it
    // would be 4. The clock is read after the frame, so it is the time the beam used.
    const float expected = static_cast<float>(sc::Time::time()) * 2 + b->initialBeamOffset;
    EXPECT_NEAR(b->lineRenderer->material.textureOffset.x, expected, 1e-3f);
}

TEST_F(ProjectileTest, FlameReachGrowsByOneAndAHalfUpToItsFullLength) {
    selectKind(Kind::FlameRed);
    level->fireClick(true);
    EXPECT_EQ(countRoots("Flame"), 3);
    // Flames take the place of shots without any muzzle effect.
    EXPECT_EQ(countRoots("VulcanMuzzle"), 0);
    auto* flame = find<VfxFlameThrower>();
    ASSERT_NE(flame, nullptr);
    // Created 5 units left of its fire point, then held 1 unit behind it.
    EXPECT_NEAR(flame->transform().position().x, firePoint(flame->beamPosIndex).x - 5, 1e-4f);
    // One value per frame: 2.5 + 1.5 = 4 and so on to 8.5 + 1.5 = 10, where the reach stays.
    const float expected[] = {2.5f, 4, 5.5f, 7, 8.5f, 10, 10, 10};
    for (float reach : expected) {
        frames(1);
        EXPECT_FLOAT_EQ(flame->beamLength, reach);
    }
    EXPECT_NEAR(flame->transform().position().x, firePoint(flame->beamPosIndex).x - 1, 1e-4f);
}

TEST_F(ProjectileTest, ReleasedFlameKeepsHittingForOneSecondWhileItsLightFades) {
    CratesDouble* wall = wallAhead(1);
    selectKind(Kind::FlameRed);
    level->fireClick(true);
    frames(3);
    auto* flame = find<VfxFlameThrower>();
    ASSERT_NE(flame, nullptr);
    level->fireClick(false);
    EXPECT_TRUE(logged("Destroy flame object"));
    // The heat effect stops within the release call itself; the main particles and the light
    // change only in the next frame.
    EXPECT_FALSE(flame->heat->isEmitting());
    frames(1);
    EXPECT_EQ(flame->lightState, -1);
    EXPECT_FALSE(flame->ps->isEmitting());
    EXPECT_EQ(flame->beamLength, 0);
    EXPECT_LT(flame->pLight->intensity, 0.6f);
    // beamLength is already 0 here, yet the hits keep growing over the next 0.8 s, so hitting
    // after the release does not depend on that field.
    const std::size_t hitsAtRelease = wall->hits.size();
    runFor(0.8f);
    EXPECT_GT(wall->hits.size(), hitsAtRelease);
    EXPECT_EQ(flame->lightState, 0);  // faded out
    // Together with the 0.8 s above this passes one second since the release, when the flame
    // object goes.
    runFor(0.3f);
    EXPECT_EQ(countRoots("Flame"), 0);
}

TEST_F(ProjectileTest, MuzzlesAndImpactsRemoveThemselves) {
    truck()->Fire();
    EXPECT_EQ(countRoots("VulcanMuzzle"), 3);
    runFor(0.1f);
    EXPECT_EQ(countRoots("VulcanMuzzle"), 0);
}

class BulletLogicTest : public ProjectileTest {
  protected:
    bulletLogic* bullet() {
        // Placed far from the truck so physics makes no contact of its own; the tests call
        // OnTriggerEnter2D themselves with the collider they want.
        sc::SceneObject* b = box("EnemyShot", "Untagged", "Enemy", {500, 500}, {0.2f, 0.2f}, true);
        return b->AddComponent<bulletLogic>();
    }
};

TEST_F(BulletLogicTest, GroundRemovesItWithoutHarm) {
    bulletLogic* b = bullet();
    sc::SceneObject* ground = box("Track", "Path", "Default", {500, 400});
    b->OnTriggerEnter2D(*ground->GetComponent<sc::BoxCollider2D>());
    // Destruction is only pending at this point, so the bullet can still be read through its
    // pointer.
    EXPECT_TRUE(b->gameObject().isDestroying());
    EXPECT_EQ(truck()->Health, 100);
    EXPECT_TRUE(logged("bulletLogic Triggered with player::Track"));
}

TEST_F(BulletLogicTest, TruckTakesOneAndTheBulletGoes) {
    bulletLogic* b = bullet();
    b->OnTriggerEnter2D(*truck()->GetComponent<sc::BoxCollider2D>());
    EXPECT_TRUE(b->gameObject().isDestroying());
    EXPECT_EQ(truck()->Health, 99);
}

TEST_F(BulletLogicTest, OtherObjectsLeaveItAndItExpiresAfterFourSeconds) {
    bulletLogic* b = bullet();
    sc::SceneObject* crate = box("Crate", "crates", "Default", {500, 300});
    b->OnTriggerEnter2D(*crate->GetComponent<sc::BoxCollider2D>());
    EXPECT_FALSE(b->gameObject().isDestroying());
    // Touching the crate neither ends nor extends the lifetime: the bullet is there at 3.9 s and
    // gone by 4.1 s.
    runFor(3.9f);
    EXPECT_EQ(countRoots("EnemyShot"), 1);
    runFor(0.2f);
    EXPECT_EQ(countRoots("EnemyShot"), 0);
}

TEST_F(ProjectileTest, GarageCopyFiresSilentlyAndStopsOnlyItsOwnEvent) {
    sc::SceneObject* garage = runtime->createObject("GarageTruck");
    garage->transform().setPosition(sc::Vec3(0, 50, 0));
    sc::SceneObject* fire = runtime->createObject("Fire", garage);
    sc::SceneObject* aim = runtime->createObject("Aim", garage);
    aim->transform().setLocalPosition(sc::Vec3(5, 0, 0));
    auto* copy = garage->AddComponent<TruckcontrollerInGarage>();
    // One fire point, so Fire() makes one beam here and not the level truck's three.
    copy->m_FireTransform = {fire};
    copy->FireTransformDirectionObjs = {aim};
    EXPECT_EQ(TruckcontrollerInGarage::Instance(), copy);
    EXPECT_EQ(copy->topSpeed, 30);

    selectKind(Kind::PlasmaBeam);
    // Taken as a baseline because other sounds may be playing; the copy's shot must add none,
    // whereas the level truck's adds one.
    const int busy = busyVoices();
    copy->Fire();
    EXPECT_EQ(countRoots("Beam"), 1);
    EXPECT_EQ(busyVoices(), busy);
    frames(1);
    copy->destroyPlasmaBeam();
    frames(1);
    EXPECT_EQ(countRoots("Beam"), 1);  // beams listen to the level truck's stop event only
    truck()->destroyPlasmaBeam();
    frames(1);
    EXPECT_EQ(countRoots("Beam"), 0);
}

}  // namespace
}  // namespace game::test
