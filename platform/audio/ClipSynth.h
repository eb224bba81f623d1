#pragma once
// Builds sound clips in code from a few notes: oscillators, envelopes, pitch glides, low-pass
// filters. Every clip the game ships is made this way, so nothing needs to be downloaded and the
// same recipe always gives the same samples.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace sc {

enum class Waveform { Sine, Square, Saw, Triangle, Noise };

// Times in seconds; sustain is the level 0..1 held from the end of the decay until release.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.02f;
};

// One note. Square and saw are band-limited, so high notes stay clean.
struct Tone {
    Waveform wave = Waveform::Sine;
    float start = 0.0f;     // s from the start of the clip
    float duration = 0.1f;  // s until the release begins
    float freq = 440.0f;    // Hz; for Noise, the rate of new random values (high = hiss, low = rumble)
    float freqEnd = 0.0f;   // Hz reached at the end of `duration` by an exponential glide; 0 = none
    float gain = 1.0f;
    Envelope env;
    float lowpass = 0.0f;       // Hz cutoff of a 12 dB/octave low-pass; 0 = unfiltered
    float lowpassEnd = 0.0f;    // Hz cutoff reached at the end of `duration`; 0 = no glide
    float fmRatio = 0.0f;       // modulator frequency as a multiple of freq; 0 = no FM
    float fmIndex = 0.0f;       // FM depth, in cycles of phase
    float wobbleHz = 0.0f;      // vibrato rate
    float wobbleDepth = 0.0f;   // vibrato depth as a fraction of freq (0.01 is about 17 cents)
    float tremoloHz = 0.0f;     // loudness wobble rate
    float tremoloDepth = 0.0f;  // 0..1: how far the loudness dips
};

class ClipSynth {
  public:
    // A one-shot clip of `seconds`, or a loop whose end joins its start without a click.
    ClipSynth(float seconds, bool loop, std::uint32_t seed = 1,
              int sampleRate = AudioClip::kDefaultSampleRate);

    // Adds one note. In a loop, sound that runs past the end wraps round to the start, the way
    // the last bar's tail rings into the first when the loop repeats.
    ClipSynth& add(const Tone& tone);
    // Adds a tone that sounds for the whole loop without an envelope. Its frequencies are rounded
    // to whole cycles per loop so the seam cannot be heard.
    ClipSynth& drone(Tone tone);
    // 12 dB/octave low-pass over everything added so far.
    ClipSynth& lowpass(float hz);

    // Scales the peak to `peakDb` dBFS. One-shots get short fades at both ends; a loop is turned
    // so that it starts (and therefore ends) on a zero crossing.
    std::shared_ptr<AudioClip> build(std::string name, float peakDb = -3.0f);

    float length() const;
    // Equal-tempered pitch of a MIDI note number (69 = A4 = 440 Hz).
    static float noteHz(float midiNote);

  private:
    void render(const Tone& tone, bool isDrone);
    float roundToLoop(float hz) const;

    std::vector<float> samples_;
    int sampleRate_;
    bool loop_;
    std::uint32_t seed_;
    std::uint32_t tones_ = 0;
};

}  // namespace sc
