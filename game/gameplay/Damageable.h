#pragma once
// What the player's hit dispatch calls on an enemy or prop: the object's component implementing
// it, so gameplay never includes enemy headers.

namespace game {

class Damageable {
  public:
    virtual ~Damageable() = default;
    // `strength` health points; a blast removes all remaining health (the big robot excepted).
    virtual void calculateDamage(float strength, bool totalBlast) = 0;
};

}  // namespace game
