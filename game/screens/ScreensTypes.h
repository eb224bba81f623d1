#pragma once
// Registers the menu screen classes, their class-level state for the world dump and their resets.
namespace game {

void registerScreensTypes();

}  // namespace game
