#pragma once
// What a crate stack and a barrel group share: at zero health the stack leaves the 2D world and,
// a moment later, every piece becomes a 3D body thrown by an explosion, clearing the way. Each
// controller names its piece list and how its pieces are thrown.
#include <cstddef>
#include <vector>

#include "game/enemies/PieceThrow.h"
#include "game/gameplay/Damageable.h"
#include "platform/core/Component.h"

namespace game {

class BreakableStack : public sc::Component, public Damageable {
  public:
    float Health = 0;

    void calculateDamage(float strength, bool totalBlast) override;
    // The break; `obstacle` is not used. The registered operation of the same name takes no
    // argument, so other classes (and scheduled calls) can run it by name.
    void crashCrates(sc::SceneObject* obstacle);

  protected:
    void crashCrates() { crashCrates(nullptr); }
    void addRigidBody();

  private:
    virtual const std::vector<sc::Ref<sc::SceneObject>>& pieces() const = 0;
    virtual PieceThrow throwOf(std::size_t index) const = 0;
};

}  // namespace game
