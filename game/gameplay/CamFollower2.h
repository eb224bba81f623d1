#pragma once
// A simpler gameplay camera follower with a fixed extra offset and no end-of-level behaviour;
// on the second camera it gets the truck's wheels from the level controller.
#include "platform/core/Component.h"

namespace game {

class CamFollower2 : public sc::Component {
  public:
    sc::Ref<sc::SceneObject> fw;
    sc::Ref<sc::SceneObject> bw;
    sc::Vec3 inicamdir{0, 0, 1};
    float inidist = 0;
    sc::Vec3 angle{0, 0, 0};

    static void Reflect(sc::TypeBuilder<CamFollower2>& t);

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace game
