#pragma once
namespace sc {
// Registers the ad screen and the UI types it is made of; registering again changes nothing.
void registerAdTypes();
}  // namespace sc
