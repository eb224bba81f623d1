#pragma once
// What the two robots share: hiding their fire and aim markers, speeding up the enemy bullet of
// their shot template, the death (dying clip, explosion, then the collision goes and the robot
// falls as a 3D body) and aiming at the truck.
#include <vector>

#include "platform/core/FieldTypes.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace sc {
class Animation;
class SceneObject;
}  // namespace sc

namespace game {

class RoboParts {
  public:
    static constexpr float kColliderDelay = 1.0f;  // s from the killing hit to the collision going
    static constexpr float kFallDelay = 0.8f;      // s from then to the 3D fall

    static void hideMarkers(const std::vector<sc::Ref<sc::SceneObject>>& markers);
    // Crosses to `clip` when there is an animation.
    static void crossFade(sc::Animation* animation, const char* clip);
    // The dying clip and the level's blast of `blastSize` (Blast) just above the robot.
    static void startDying(sc::SceneObject& robot, sc::Animation* animation, float blastSize);
    // The truck object, or nullptr.
    static sc::SceneObject* truckObject();
    // The truck's child number 7, where seekers aim; the truck itself when it has fewer children.
    static sc::SceneObject* truckAimPoint();
    // A 3D box collider of `boxSize` and a 3D rigid body, so the robot drops out of the 2D world.
    static void fall(sc::SceneObject& robot, const sc::Vec3& boxSize);
};

}  // namespace game
