#pragma once
// The blast a player hears when something breaks, through the loaded scene's sound table.
#include "platform/core/Math.h"

namespace game {

class BreakSound {
  public:
    // How big a break sounds (louder and lower as it grows).
    static constexpr float kSmall = 0.55f;   // crates, barrels
    static constexpr float kMedium = 0.75f;  // doors, robots, turrets, junk cars
    static constexpr float kLarge = 1.0f;    // tankers, trucks, ships, the boss

    // The blast of a break of `size` (kSmall..kLarge) at world position `where`; silent when the
    // scene has no sound table or no blast in it.
    static void play(float size, const sc::Vec3& where);
};

}  // namespace game
