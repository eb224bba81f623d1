#pragma once
// A door or gate the player shoots open. At zero health it leaves the 2D world and, a moment
// later, becomes one 3D body (box `center`/`size`) thrown by an explosion. Its object carries
// tag "door", a 2D box collider and a 2D rigid body.
#include "game/gameplay/Damageable.h"
#include "platform/core/Component.h"

namespace game {

class doorController : public sc::Component, public Damageable {
  public:
    float Health = 0;
    sc::Vec3 center{0, 0, 0};  // local units: centre of the 3D box the broken door gets
    sc::Vec3 size{1, 1, 1};    // local units: size of that box

    static void Reflect(sc::TypeBuilder<doorController>& t);

    void calculateDamage(float strength, bool totalBlast) override;
    // The break; `obstacle` is not used. The registered operation takes no argument.
    void crashDoor(sc::SceneObject* obstacle);

  private:
    void crashDoor() { crashDoor(nullptr); }
    void addRigidBody();
};

}  // namespace game
