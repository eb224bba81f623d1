#pragma once
// The health rule every destructible prop follows.
namespace game {

class PropHealth {
  public:
    // Takes one hit off `health`: all of it for a blast, else `strength`, never below 0.
    // Returns true when the prop is to break (health at 0).
    static bool takeHit(float& health, float strength, bool totalBlast) {
        const float left = health - (totalBlast ? health : strength);
        health = left < 0 ? 0 : left;
        return health <= 0;
    }
};

}  // namespace game
