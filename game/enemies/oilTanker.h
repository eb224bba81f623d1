#pragma once
// A tank trailer the player shoots apart. At zero health it leaves the 2D world and, 0.2 s later,
// becomes one 3D body (box `center`/`size`, drag 0.6) thrown by an explosion, without the blast
// effect. Its object carries tag "oilTank", a 2D box collider and a 2D rigid body.
#include "game/gameplay/Damageable.h"
#include "platform/core/Component.h"
#include "platform/core/FieldTypes.h"

namespace game {

class oilTanker : public sc::Component, public Damageable {
  public:
    sc::LayerMask m_TankMask;  // set by the content; the break does not read it
    sc::Vec3 center{0, 0, 0};  // local units: centre of the 3D box the broken tanker gets
    sc::Vec3 size{1, 1, 1};    // local units: size of that box
    float Health = 0;
    int maxHealth = 0;  // set by the content; the break does not read it

    static void Reflect(sc::TypeBuilder<oilTanker>& t);

    void calculateDamage(float strength, bool totalBlast) override;
    // The break; `obstacle` is not used. The registered operation takes no argument.
    void crashTanker(sc::SceneObject* obstacle);

  private:
    void crashTanker() { crashTanker(nullptr); }
    void addRigidBody();
};

}  // namespace game
