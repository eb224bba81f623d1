#pragma once
// Registers the game's sound classes: the sound numbers, the facade, the three channels and the
// voice, plus the switches shown in the world dump and every class-level reset.
namespace game {

void registerGameAudioTypes();

}  // namespace game
