#pragma once
namespace game {

// Registers every component, enumeration and value type that scene files may name: the platform
// modules' and the game's. Safe to call more than once.
void registerGameTypes();

}  // namespace game
