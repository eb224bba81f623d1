#pragma once
// Registers every component of the gameplay core with the runtime's registry, its enumerations,
// the run state the world dump shows and the class-level resets. Safe to call more than once.
namespace game {

void registerGameplayTypes();

}  // namespace game
