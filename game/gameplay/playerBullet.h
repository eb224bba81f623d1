#pragma once
// One shot of a shot kind, on a child of the shot template: moves along its own right axis, looks
// ahead with a short ray, hands what it meets to the level controller's hit dispatch and leaves
// the impact effect of the weapon kind selected at that moment.
#include "platform/core/Component.h"
#include "platform/physics2d/RaycastHit2D.h"

namespace game {

class playerBullet : public sc::Component {
  public:
    sc::RaycastHit2D hitPoint;  // the last look-ahead ray
    float RaycastAdvance = 2;   // look-ahead length, in frames of travel
    bool isHit = false;
    float timer = 0;     // s since the shot was created
    float lifeTime = 1;  // s, for a shot that hits nothing
    bool isFXSpawned = false;
    float force = -100;  // world units per second along the right axis
    sc::Ref<sc::SceneObject> impactEffect;

    static void Reflect(sc::TypeBuilder<playerBullet>& t);

    void Start() override;
    void Update() override;

    void OnProjectileDestroy();

  private:
    sc::SceneObject& root() const;
};

}  // namespace game
