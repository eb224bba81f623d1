#pragma once
// The groups the mix is set by: every voice plays on one bus, and each bus has its own gain over
// the voices' volumes (the game's mix levels times the player's volume settings).
namespace sc {

enum class AudioBus { Music = 0, Engine = 1, Weapons = 2, Impacts = 3, Interface = 4 };

inline constexpr int kAudioBusCount = 5;

}  // namespace sc
