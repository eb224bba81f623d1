#pragma once
// The built-in driver sits above every other game folder: it reads the level, the truck and the
// result screens, and nothing in the game includes it.

namespace game {

void registerAutoplayTypes();

}  // namespace game
