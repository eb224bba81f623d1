#pragma once
// Keeps the sound libraries from printing their own pages of errors when there is no sound
// device: the engine says it in one line instead. Private to the audio module.
namespace sc {

class SoundLibraryQuiet {
  public:
    // Call before OpenAL opens a device. Sets OpenAL Soft's log level to none unless the user
    // chose one (a non-empty ALSOFT_LOGLEVEL), and gives ALSA, when it is loaded, an error handler that drops
    // its messages unless the user asked for OpenAL's log.
    static void beforeOpening();
};

}  // namespace sc
