#pragma once
// The steps every broken enemy shares: its flat 2D parts leave the physics world at once, and a
// moment later its body and wheel meshes become loose 3D bodies thrown by an explosion. The
// wreckage stays in the scene until the level is left.
#include <vector>

#include "platform/core/FieldTypes.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace sc {
class SceneObject;
}

namespace game {

class EnemyWreck {
  public:
    static constexpr float kQueryRadius = 10;  // world units around the wreck searched for bodies
    static constexpr float kBlastRadius = 50;  // world units the explosion reaches

    // Destroys the object's 2D box collider and 2D rigid body.
    static void dropBody2D(sc::SceneObject& object);
    // Destroys the first two wheel joints of the object.
    static void dropWheelJoints(sc::SceneObject& object);
    // Destroys a 2D wheel's circle collider and 2D rigid body.
    static void dropWheel2D(sc::SceneObject* wheel);
    // The size (x, y; z as deep as y) of the object's 2D box collider, for its 3D box later;
    // a unit cube when it has none.
    static sc::Vec3 boxSizeOf(const sc::SceneObject& object);

    // A 3D mesh collider on the obstacle (when there is one), a 3D box collider of `boxSize`
    // and a 3D rigid body of mass 1 on the body, and on each wheel a 3D rigid body and sphere
    // collider of a random mass from 0.6 to 1.
    static void makeDebris(sc::SceneObject& body, sc::SceneObject* obstacle, const sc::Vec3& boxSize,
                           const std::vector<sc::Ref<sc::SceneObject>>& wheels);
    // Pushes every 3D body whose collider lies within kQueryRadius of `around` on `mask` with an
    // explosion of `strength` at `around + offset`. Returns the number of colliders found.
    static int explode(const sc::Vec3& around, sc::LayerMask mask, float strength, const sc::Vec3& offset);
};

}  // namespace game
