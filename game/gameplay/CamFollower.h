#pragma once
// The main gameplay camera: keeps a fixed offset from a look point between the truck's wheels,
// smooths its movement, pulls back with speed, and at the end of a level slides ahead and then
// swings aside while the truck brakes.
#include "platform/core/Component.h"

namespace game {

class CamFollower : public sc::Component {
  public:
    sc::Ref<sc::SceneObject> fw;  // the truck's front wheel
    sc::Ref<sc::SceneObject> bw;  // the truck's back wheel
    sc::Vec3 inicamdir{0, 0, 1};  // unit vector from the camera to the look point, first frame
    float inidist = 0;            // world units from the camera to the look point, first frame
    sc::Vec3 angle{0, 0, 0};      // rotation values of the stop run's swing

    static void Reflect(sc::TypeBuilder<CamFollower>& t);

    void Start() override;
    void FixedUpdate() override;

    // 2 units from the back wheel towards the front wheel; false while the wheels are unknown.
    static bool lookPoint(const sc::Ref<sc::SceneObject>& front, const sc::Ref<sc::SceneObject>& back,
                          sc::Vec3& out);
    // Takes the camera's offset from the look point (first frame of a follower).
    static void takeOffset(sc::Component& follower, const sc::Vec3& look, sc::Vec3& dir, float& dist);
    // Moves each coordinate of the camera the share clamp(step × rate, 0, 1) towards `target`.
    static void approach(sc::Transform& camera, const sc::Vec3& target, float rate);
};

}  // namespace game
