#pragma once
// A group of barrels the player shoots apart; it breaks as a crate stack does (its break
// operation bears the same name) with its own throws. Its object carries tag "barrels", a 2D box
// collider and a 2D rigid body.
#include <vector>

#include "game/gameplay/Damageable.h"
#include "platform/core/Component.h"

namespace game {

class barrelController : public sc::Component, public Damageable {
  public:
    float Health = 0;
    std::vector<sc::Ref<sc::SceneObject>> barrels;

    static void Reflect(sc::TypeBuilder<barrelController>& t);

    void calculateDamage(float strength, bool totalBlast) override;
    // The break; `obstacle` is not used. The registered operation takes no argument.
    void crashCrates(sc::SceneObject* obstacle);

  private:
    void crashCrates() { crashCrates(nullptr); }
    void addRigidBody();
};

}  // namespace game
