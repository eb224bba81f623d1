#pragma once
// The steps the destructible props share when they break: the flat body leaves the 2D world at
// once, and later the wreck becomes 3D debris, thrown by an explosion and restarting the level's
// shared blast effect at the spot.
#include "platform/core/Math.h"

namespace sc {
class Component;
class SceneObject;
class Rigidbody;
}  // namespace sc

namespace game {

class PropWreck {
  public:
    static constexpr float kBreakDelay = 0.05f;  // s from the break to the debris
    static constexpr float kBlastRadius = 50;    // world units of every prop explosion

    // Destroys the object's 2D box collider and 2D rigid body: shots and the truck pass through.
    static void dropFlatBody(sc::SceneObject& prop);
    // Schedules the prop's "addRigidBody" after `delay` s. Hits landing in the frame of the break
    // (before the 2D collider is gone) break it again; the debris still forms once. True when
    // this call scheduled it (the break itself rather than a hit on the breaking prop).
    static bool scheduleDebris(sc::Component& prop, float delay);
    // Adds a 3D box collider and a 3D rigid body (mass 1, 3D gravity) to `piece`.
    static sc::Rigidbody& makeDebris(sc::SceneObject& piece);
    // makeDebris, then the explosion at the piece's world position plus `offset`.
    static void throwPiece(sc::SceneObject& piece, float strength, const sc::Vec3& offset);
};

}  // namespace game
