#pragma once
// Registers the audio module with the runtime: the AudioSource component, sound clips as named
// assets (the built-in sounds of AudioClips) and the resets of the module's class-level state.
namespace sc {

void registerAudioTypes();

}  // namespace sc
