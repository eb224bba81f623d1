#pragma once
// A group of barrels the player shoots apart (BreakableStack, so its break operation bears the
// crates' name) with its own throws. Its object carries tag "barrels", a 2D box collider and a 2D
// rigid body.
#include <vector>

#include "game/enemies/BreakableStack.h"

namespace game {

class barrelController : public BreakableStack {
  public:
    std::vector<sc::Ref<sc::SceneObject>> barrels;

    static void Reflect(sc::TypeBuilder<barrelController>& t);

  private:
    const std::vector<sc::Ref<sc::SceneObject>>& pieces() const override { return barrels; }
    PieceThrow throwOf(std::size_t index) const override { return PieceThrow::barrel(index); }
};

}  // namespace game
