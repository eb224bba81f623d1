#pragma once
// The player's hit dispatch: a shot, beam, flame or ram that meets a collider hands it here, and
// the enemy or prop behind the collider's tag takes the damage.
namespace sc {
class Collider2D;
}

namespace game {

class HitDispatch {
  public:
    // `damage` health points to the component the tag names; a blast takes all that is left.
    // A collider whose tag names no receiver, or whose object carries none, takes nothing.
    static void hit(const sc::Collider2D& collider, float damage, bool isBlast);
};

}  // namespace game
