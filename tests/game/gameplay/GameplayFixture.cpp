/*
 * Supplies the content a headless gameplay test runs on, and puts simple colliders into the
 * running level. SetUp() calls writeTemplates() to save JSON templates for trucks, shots, effects,
 * beams and a flame, before a runtime has been started. startLevel() then writes the scene text
 * built here, starts a runtime on the same folder and loads that scene. Scene and templates are
 * tied together only by path strings such as "weapons/shot", so a path changed on one side has to
 * change on the other. The two collider helpers work on the live runtime, so startLevel() or
 * startRuntime() must come first.
 */
#include "GameplayFixture.h"

#include "platform/physics2d/BoxCollider2D.h"

namespace game::test {

namespace {

// A body 3 × 1 on two wheels of radius 0.5, 1.2 units either side and 0.6 below its centre;
// three fire points with an aim point 6 units ahead of each.
constexpr const char* kTestTruck = R"({
  "name": "TestTruck", "tag": "Player", "layer": "Player",
  "components": [
    {"type": "TruckController",
     "bkcol": {"ref": "BackWheel"}, "frcol": {"ref": "FrontWheel"},
     "backWheel2D": {"ref": "BackWheel"}, "frontWheel2D": {"ref": "FrontWheel"},
     "wheels": [{"ref": "BackWheel"}, {"ref": "FrontWheel"}],
     "m_FireTransform": [{"ref": "Fire0"}, {"ref": "Fire1"}, {"ref": "Fire2"}],
     "FireTransformDirectionObjs": [{"ref": "Aim0"}, {"ref": "Aim1"}, {"ref": "Aim2"}],
     "Health": 100, "maxHealth": 100, "topSpeed": 30, "force": 100,
     "bulletHitMask": ["Default", "Enemy", "EnemyShip"], "m_TankMask": ["Player"]},
    {"type": "Rigidbody2D", "mass": 4},
    {"type": "BoxCollider2D", "size": [3, 1]},
    {"type": "WheelJoint2D", "connectedBody": {"ref": "BackWheel"}, "anchor": [-1.2, -0.6],
     "suspension": {"frequency": 6}},
    {"type": "WheelJoint2D", "connectedBody": {"ref": "FrontWheel"}, "anchor": [1.2, -0.6],
     "suspension": {"frequency": 6}}
  ],
  "children": [
    {"name": "BackWheel", "layer": "Player", "position": [-1.2, -0.6, 0],
     "components": [{"type": "CircleCollider2D", "radius": 0.5}, {"type": "Rigidbody2D", "mass": 0.5}]},
    {"name": "FrontWheel", "layer": "Player", "position": [1.2, -0.6, 0],
     "components": [{"type": "CircleCollider2D", "radius": 0.5}, {"type": "Rigidbody2D", "mass": 0.5}]},
    {"name": "Fire0", "position": [1.6, 0.3, 0], "components": [{"type": "MeshRenderer"}]},
    {"name": "Fire1", "position": [1.6, 0.6, 0], "components": [{"type": "MeshRenderer"}]},
    {"name": "Fire2", "position": [1.6, 0.9, 0], "components": [{"type": "MeshRenderer"}]},
    {"name": "Aim0", "position": [7.6, 0.3, 0], "components": [{"type": "MeshRenderer"}]},
    {"name": "Aim1", "position": [7.6, 0.6, 0], "components": [{"type": "MeshRenderer"}]},
    {"name": "Aim2", "position": [7.6, 0.9, 0], "components": [{"type": "MeshRenderer"}]}
  ]})";

// One body of mass 1 without wheels or gravity: forces show up exactly in its velocity.
constexpr const char* kBrickTruck = R"({
  "name": "Brick", "tag": "Player", "layer": "Player",
  "components": [
    {"type": "TruckController", "topSpeed": 30, "force": 100, "Health": 100, "maxHealth": 100,
     "m_FireTransform": [{"ref": "Fire0"}], "FireTransformDirectionObjs": [{"ref": "Aim0"}],
     "bulletHitMask": ["Default", "Enemy", "EnemyShip"]},
    {"type": "Rigidbody2D", "mass": 1, "gravityScale": 0, "angularDrag": 0},
    {"type": "BoxCollider2D", "size": [3, 1]}
  ],
  "children": [
    {"name": "Fire0", "position": [1.6, 0, 0]},
    {"name": "Aim0", "position": [7.6, 0, 0]}
  ]})";

// The name is pasted into the JSON unescaped, so it must hold no quote or backslash; the same goes
// for effect() and beam(). The bullet component sits on the child, not on the root that carries
// the name.
std::string shot(const std::string& name, float lifeTime) {
    // The bullet child is turned a quarter round, so its negative right axis is the root's forward.
    return R"({"name": ")" + name + R"(", "children": [
        {"name": "Bullet", "rotation": [0, 90, 0],
         "components": [{"type": "playerBullet", "lifeTime": )" +
           std::to_string(lifeTime) + R"(}]}]})";
}

std::string effect(const std::string& name, float despawn) {
    // std::to_string writes a float with six decimals, so 0.05 goes in as 0.050000, a valid JSON
    // number. It would round anything smaller than half a millionth to zero.
    return R"({"name": ")" + name + R"(", "components": [{"type": "VfxDespawn", "DespawnDelay": )" +
           std::to_string(despawn) + "}]}";
}

// The two refs are resolved by name, so the children must go on being called Impact and Muzzle.
// The line is in local space, running one unit along z, and so turns with the object.
std::string beam(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": [
        {"type": "LineRenderer", "useWorldSpace": false, "positions": [[0, 0, 0], [0, 0, 1]]},
        {"type": "VfxBeam", "MaxBeamLength": 10, "rayImpact": {"ref": "Impact"}, "rayMuzzle": {"ref": "Muzzle"}}],
      "children": [{"name": "Impact"}, {"name": "Muzzle"}]})";
}

// A constant rather than a function, since just one flame template is written. The light starts at
// intensity 0, so any brightness a test reads later was set at run time. The length of 9 differs
// from the 10 of the beams, which keeps the two limits apart in a check.
constexpr const char* kFlame = R"({
  "name": "Flame",
  "components": [
    {"type": "ParticleSystem"},
    {"type": "VfxFlameThrower", "MaxBeamLength": 9, "pLight": {"ref": "Light"}, "heat": {"ref": "Heat"}}],
  "children": [
    {"name": "Light", "components": [{"type": "Light", "intensity": 0}]},
    {"name": "Heat", "components": [{"type": "ParticleSystem"}]}]})";

}  // namespace

void GameplayFixture::writeTemplates() {
    files.templ("trucks/test", kTestTruck);
    // The scene uses this truck only when LevelOptions::car is "trucks/brick"; the default is
    // "trucks/test".
    files.templ("trucks/brick", kBrickTruck);
    files.templ("weapons/shot", shot("Shot", 10));
    // Leaves lifeTime out, so the bullet keeps the value its class starts with. The level scene
    // does not refer to this template; a test has to load it by path.
    files.templ("weapons/shot_default", R"({"name": "ShortShot", "children": [
        {"name": "Bullet", "rotation": [0, 90, 0], "components": [{"type": "playerBullet"}]}]})");
    // Each kind becomes part of a path that levelScene() spells out by hand, so spelling and case
    // must agree: "SoloGun" gives "weapons/muzzle_SoloGun" and "weapons/impact_SoloGun", holding
    // objects named SoloGunMuzzle and SoloGunImpact. The weapons share one shot template but not
    // these effects, so the effect's name tells which weapon made it.
    for (const char* kind : {"Vulcan", "SoloGun", "Sniper", "Seeker", "PlasmaGun", "Laser"}) {
        files.templ(std::string("weapons/muzzle_") + kind, effect(std::string(kind) + "Muzzle", 0.05f));
        files.templ(std::string("weapons/impact_") + kind, effect(std::string(kind) + "Impact", 0.5f));
    }
    // The three beams have the same build and differ in name alone, which is how a test can tell
    // them apart.
    files.templ("weapons/beam", beam("Beam"));
    files.templ("weapons/beam_heavy", beam("HeavyBeam"));
    files.templ("weapons/lightning", beam("Lightning"));
    files.templ("weapons/flame", kFlame);
}

// Builds the scene as text that stays open after the Canvas object, so that the floor can be
// appended as one more array element. The intervals go in raw and must themselves be a JSON array,
// as the default with its ten entries is. Refs are name paths from a root object, such as
// "Canvas/Buttons/Fire", so renaming a node means changing its ref too.
std::string GameplayFixture::levelScene(const LevelOptions& o) {
    // Quoted once here, then pasted five times: trucks/brick fills "cars" with five equal entries,
    // so the same truck is created whichever entry is selected.
    const std::string car = "\"" + o.car + "\"";
    std::string s = R"({"objects": [
  {"name": "Sounds", "components": [{"type": "AudioClipManager",
    "Sounds": ["button", "button", "shot", "engine_idle", "engine_drive"]}]},
  {"name": "Main Camera", "position": [0, 0, -20], "components": [
    {"type": "Camera"},
    {"type": "gamePlayHandler",
     "cars": [)" + car +
                    "," + car + "," + car + "," + car + "," + car + R"(],
     "nextBulletSpawnTimeAry": )" +
                    o.intervals + R"(,
     "vulcanProjectile": "weapons/shot", "vulcanMuzzle": "weapons/muzzle_Vulcan", "vulcanImpact": "weapons/impact_Vulcan",
     "soloGunProjectile": "weapons/shot", "soloGunMuzzle": "weapons/muzzle_SoloGun", "soloGunImpact": "weapons/impact_SoloGun",
     "sniperBeam": "weapons/shot", "sniperMuzzle": "weapons/muzzle_Sniper", "sniperImpact": "weapons/impact_Sniper",
     "seekerProjectile": "weapons/shot", "seekerMuzzle": "weapons/muzzle_Seeker", "seekerImpact": "weapons/impact_Seeker",
     "plasmagunProjectile": "weapons/shot", "plasmagunMuzzle": "weapons/muzzle_PlasmaGun",
     "plasmagunImpact": "weapons/impact_PlasmaGun",
     "plasmaBeam": "weapons/beam", "plasmaBeamHeavy": "weapons/beam_heavy", "lightningGunBeam": "weapons/lightning",
     "flameRed": "weapons/flame",
     "laserImpulseProjectile": "weapons/shot", "laserImpulseMuzzle": "weapons/muzzle_Laser",
     "laserImpulseImpact": "weapons/impact_Laser",
     "m_TankMask": ["Enemy", "EnemyShip"], "enemyRegion": 60,
     "weaponName": {"ref": "Canvas/WeaponName"}, "timeCountTxt": {"ref": "Canvas/Time"},
     "timeBar": {"ref": "Canvas/TimeBar"}, "healthBar": {"ref": "Canvas/HealthBar"},
     "camera2": {"ref": "Camera2"}, "camObj": {"ref": "Main Camera"}, "canvasObj": {"ref": "Canvas"},
     "moveF": {"ref": "Canvas/Buttons/MoveF"}, "moveB": {"ref": "Canvas/Buttons/MoveB"},
     "tiltF": {"ref": "Canvas/Buttons/TiltF"}, "tiltB": {"ref": "Canvas/Buttons/TiltB"},
     "fireBtn": {"ref": "Canvas/Buttons/Fire"}, "btnsParent": {"ref": "Canvas/Buttons"},
     "helpParent": {"ref": "Canvas/Help"},
     "emptyStar1": {"ref": "Canvas/Stars/Empty1"}, "emptyStar2": {"ref": "Canvas/Stars/Empty2"},
     "emptyStar3": {"ref": "Canvas/Stars/Empty3"}, "glowImg": {"ref": "Canvas/Stars/Glow"},
     "star1": {"ref": "Canvas/Stars/Star1"}, "star2": {"ref": "Canvas/Stars/Star2"},
     "star3": {"ref": "Canvas/Stars/Star3"}, "starEffect1": {"ref": "Canvas/Stars/Effect1"},
     "starEffect2": {"ref": "Canvas/Stars/Effect2"}, "starEffect3": {"ref": "Canvas/Stars/Effect3"}},
    {"type": "CamFollower"}]},
  {"name": "Camera2", "position": [0, 0, -40], "components": [{"type": "Camera"}, {"type": "CamFollower"}]},
  {"name": "Canvas", "active": false, "components": [{"type": "Canvas"}], "children": [
    {"name": "WeaponName", "components": [{"type": "Text"}]},
    {"name": "Time", "components": [{"type": "Text"}]},
    {"name": "TimeBar", "components": [{"type": "Image"}]},
    {"name": "HealthBar", "components": [{"type": "Image"}]},
    {"name": "Help"},
    {"name": "Buttons", "children": [
      {"name": "MoveF", "components": [{"type": "Image"}, {"type": "Button"}]},
      {"name": "MoveB", "components": [{"type": "Image"}, {"type": "Button"}]},
      {"name": "TiltF", "components": [{"type": "Image"}, {"type": "Button"}]},
      {"name": "TiltB", "components": [{"type": "Image"}, {"type": "Button"}]},
      {"name": "Fire", "components": [{"type": "Image"}, {"type": "Button"}]}]},
    {"name": "Stars", "children": [
      {"name": "Empty1"}, {"name": "Empty2"}, {"name": "Empty3"}, {"name": "Glow"},
      {"name": "Star1"}, {"name": "Star2"}, {"name": "Star3"},
      {"name": "Effect1"}, {"name": "Effect2"}, {"name": "Effect3"}]}]})";
    // The test truck's wheels reach down to -6.62 - 0.6 - 0.5 = -7.72, leaving a drop of 0.08 to
    // the floor. The brick's underside is at -6.62 - 0.5 = -7.12, and with no gravity it does not
    // fall the remaining 0.68. The floor spans x from -1000 to 1000.
    if (o.ground) {
        // Its top at y = -7.8, just below the wheels of a truck created at y = -6.62.
        s += R"(,
  {"name": "Ground", "tag": "Path", "position": [0, -8.3, 0], "components": [{"type": "BoxCollider2D", "size": [2000, 1]}]})";
    }
    // Closes the objects array and the scene, with or without the floor; without this the text is
    // not valid JSON.
    s += "]}";
    return s;
}

// Tag and layer should be names listed in projectJson(). No rigid body is added, so the box stays
// where it is put. The object lives in the runtime, so the pointer must not be used once
// TearDown() or another startRuntime() has dropped it.
sc::SceneObject* GameplayFixture::box(const std::string& name, const std::string& tag,
                                      const std::string& layer, sc::Vec2 at, sc::Vec2 size, bool trigger) {
    sc::SceneObject* object = runtime->createObject(name);
    object->setTag(tag);
    // Looks the layer up by name in the project settings; "Enemy", for instance, is entry 8 of the
    // list in projectJson(), counting from 0.
    object->setLayer(runtime->project().layerIndex(layer));
    object->transform().setPosition(sc::Vec3(at.x, at.y, 0));
    auto* collider = object->AddComponent<sc::BoxCollider2D>();
    collider->setSize(size);
    collider->setIsTrigger(trigger);
    return object;
}

// Returns the child that holds the collider, not the parent: targetUnderParent("Ship", ...) hands
// back "ShipCollider", and the parent can be had through findRoot("Ship"). Unlike box(), it sets
// no tag and leaves the collider at its default size.
sc::SceneObject* GameplayFixture::targetUnderParent(const std::string& parent, const std::string& layer,
                                                    sc::Vec2 at) {
    sc::SceneObject* owner = runtime->createObject(parent);
    // Only the parent is placed; the child is given no position of its own.
    owner->transform().setPosition(sc::Vec3(at.x, at.y, 0));
    sc::SceneObject* child = runtime->createObject(parent + "Collider", owner);
    child->setLayer(runtime->project().layerIndex(layer));
    // Copies the index already looked up, so parent and child are on the same layer and a layer
    // check gives one answer for both.
    owner->setLayer(child->layer());
    child->AddComponent<sc::BoxCollider2D>();
    return child;
}

}  // namespace game::test
