#pragma once
// Registers the enemy and hazard components (props, sensors) with the type registry.
namespace game {

// Idempotent.
void registerEnemiesTypes();

}  // namespace game
