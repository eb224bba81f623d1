#pragma once
// Registers the level content components (level loader, moving pieces, hints).
namespace game {

// Idempotent.
void registerLevelTypes();

}  // namespace game
