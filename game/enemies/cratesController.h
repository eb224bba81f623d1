#pragma once
// A stack of crates the player shoots apart (BreakableStack). Its object carries tag "crates", a
// 2D box collider and a 2D rigid body.
#include <vector>

#include "game/enemies/BreakableStack.h"

namespace game {

class cratesController : public BreakableStack {
  public:
    std::vector<sc::Ref<sc::SceneObject>> crates;

    static void Reflect(sc::TypeBuilder<cratesController>& t);

  private:
    const std::vector<sc::Ref<sc::SceneObject>>& pieces() const override { return crates; }
    PieceThrow throwOf(std::size_t index) const override { return PieceThrow::crate(index); }
};

}  // namespace game
