#pragma once
// The player's hit dispatch: a shot, beam, flame or ram that meets a collider hands it here, and
// the enemy or prop behind the collider takes the damage when its tag is one a shot may hit.
namespace sc {
class Collider2D;
}

namespace game {

class HitDispatch {
  public:
    // `damage` health points to the object's `Damageable`; a blast takes all that is left. A
    // collider whose tag a shot may not hit, or whose object carries no `Damageable`, takes nothing.
    static void hit(const sc::Collider2D& collider, float damage, bool isBlast);
};

}  // namespace game
