#pragma once
// Registers the ad manager, the ad-service glue, the rate popup and its prompt, the ad test panel
// and the reminder scheduler, with their class-level resets.
namespace game {

void registerServicesTypes();

}  // namespace game
