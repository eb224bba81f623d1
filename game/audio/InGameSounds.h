#pragma once
// Sound numbers of a level scene: indexes into its AudioClipManager.Sounds table.
namespace game {

enum class InGameSounds {
    BG = 0,
    Button = 1,
    Shoot = 2,
    CarIdle = 3,
    Accelerate = 4,
    LevelComplete = 5,
    LevelFail = 6,
    Blast = 7  // every break: crates, barrels, doors, tankers, enemies, the truck
};

}  // namespace game
