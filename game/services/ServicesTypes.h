#pragma once
// Registers the ad manager, the ad-service glue, the rate popup and the ad test panel, with their
// class-level resets.
namespace game {

void registerServicesTypes();

}  // namespace game
