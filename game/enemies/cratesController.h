#pragma once
// A stack of crates the player shoots apart. At zero health the stack leaves the 2D world and,
// a moment later, every crate becomes a 3D body thrown by an explosion, clearing the way.
// Its object carries tag "crates", a 2D box collider and a 2D rigid body.
#include <vector>

#include "game/gameplay/Damageable.h"
#include "platform/core/Component.h"

namespace game {

class cratesController : public sc::Component, public Damageable {
  public:
    float Health = 0;
    std::vector<sc::Ref<sc::SceneObject>> crates;

    static void Reflect(sc::TypeBuilder<cratesController>& t);

    void calculateDamage(float strength, bool totalBlast) override;
    // The break; `obstacle` is not used. The registered operation of the same name takes no
    // argument, so other classes (and scheduled calls) can run it by name.
    void crashCrates(sc::SceneObject* obstacle);

  private:
    void crashCrates() { crashCrates(nullptr); }
    void addRigidBody();
};

}  // namespace game
