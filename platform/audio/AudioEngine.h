#pragma once
// The sound output behind every AudioVoice. Voices keep their own state (what plays, where, how
// loud) the same way on every backend; the backend only decides what is heard:
//   Null      silent; for headless runs and tests of game logic.
//   OpenAL    the default sound device; without one the engine runs on Null (logged once).
//   Loopback  mixes into memory on request (renderLoopback), so tests can check what was played.
#include <cstddef>
#include <vector>

#include "platform/audio/AudioBus.h"

namespace sc {

enum class AudioBackend { Null, OpenAL, Loopback };

struct VoiceState;

class AudioEngine {
  public:
    static constexpr int kLoopbackRate = 44100;  // frames per second
    static constexpr int kLoopbackChannels = 2;  // interleaved left, right
    static constexpr float kMaxBusGain = 4.0f;   // +12 dB over a voice's own volume

    // Switches to `backend`. Voices keep their state; what is playing carries on from where it is.
    static void init(AudioBackend backend);
    // Closes the sound device and goes back to Null.
    static void shutdown();
    static AudioBackend backend();

    // Moves every voice on by `dt` seconds of real time (times its pitch); once per frame.
    static void update(float dt);
    // Loopback only: mixes the next `seconds` of sound as interleaved stereo at kLoopbackRate.
    // Other backends give an empty vector.
    static std::vector<float> renderLoopback(float seconds);

    // What everything heard is scaled by, 0..1 (1 at start): lowered while something covers the
    // game (an ad) and put back after. The voices keep their own volume, mute and play state;
    // the gain carries over a switch of backend.
    static void setMasterGain(float gain);
    static float masterGain();

    // What the voices on `bus` are scaled by, 0..kMaxBusGain (1 at start); carries over a switch
    // of backend.
    static void setBusGain(AudioBus bus, float gain);
    static float busGain(AudioBus bus);

    // Seconds of sound the device has put out since it opened: lets a caller keep pace with a
    // device that plays in real time. 0 on Null and Loopback.
    static double playedSeconds();

    static std::size_t voiceCount();
    // For tests: closes the device, puts the master and bus gains back to 1 and forgets that a missing
    // device was already reported.
    static void reset();

  private:
    friend class AudioVoice;
    static void attach(VoiceState& voice);
    static void detach(VoiceState& voice);
    static void changed(const VoiceState& voice);
};

}  // namespace sc
