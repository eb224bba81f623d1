/*
 * Sequences two looping pieces of music from chord tables and note grids. Each method derives its
 * timing from the length of an eighth note, walks the chords bar by bar to add accompaniment and
 * drums, then has melody() lay a tune over the same grid, and finally filters and builds the clip.
 * The clip length is a fixed number of bars, so chord table, tune and the bar count given to
 * ClipSynth have to agree. Tones may be added in any time order, since each carries its own start.
 */
#include "platform/audio/MusicLoops.h"

#include <array>
#include <vector>

#include "platform/audio/ClipSynth.h"

namespace sc {

namespace {

// A bar of eight eighth notes: MIDI note numbers, kRest, or kHold to keep the last note sounding.
constexpr int kRest = 0;
// Negative, so that melody() can skip rests and holds with the single test note <= kRest. MIDI
// note 0 therefore cannot be written in a tune.
constexpr int kHold = -1;
using Bar = std::array<int, 8>;

// MIDI numbers. The notes run from low to high, and menu() relies on that when it climbs them by
// index and adds 12 to the first for the octave.
struct Chord {
    int bass;
    std::array<int, 3> notes;
};

// Plays a line of eighth notes with `voice` as the sound of every note.
void melody(ClipSynth& s, const std::vector<Bar>& bars, float eighth, Tone voice) {
    // Bars are read as one continuous row of slots, so a hold at the start of a bar extends the
    // last note of the bar before. Holds do not wrap from the end of the tune to its start.
    const int slots = static_cast<int>(bars.size()) * 8;
    const auto at = [&](int i) {
        return bars[static_cast<std::size_t>(i / 8)][static_cast<std::size_t>(i % 8)];
    };
    for (int i = 0; i < slots; ++i) {
        const int note = at(i);
        // Holds were already counted by the note before them, so they are passed over here. A hold
        // that follows a rest or opens the tune makes no sound.
        if (note <= kRest) continue;
        int length = 1;
        while (i + length < slots && at(i + length) == kHold)
            ++length;
        // voice is a copy, so only start, duration and frequency change per note and the caller's
        // tone is left alone. The factor 0.9 leaves a gap that separates repeated notes: 76
        // followed by one hold at 0.3 s per eighth lasts 2 * 0.3 * 0.9 = 0.54 s.
        voice.start = eighth * static_cast<float>(i);
        voice.duration = eighth * static_cast<float>(length) * 0.9f;
        voice.freq = ClipSynth::noteHz(static_cast<float>(note));
        s.add(voice);
    }
}

void kick(ClipSynth& s, float at) {
    // The fast drop from 150 to 48 Hz gives the punch; most of the 0.28 s is release.
    s.add({.wave = Waveform::Sine,
           .start = at,
           .duration = 0.06f,
           .freq = 150.0f,
           .freqEnd = 48.0f,
           .gain = 0.9f,
           .env = {.attack = 0.002f, .release = 0.22f}});
}

void snare(ClipSynth& s, float at) {
    // Noise for the rattle, with a short falling triangle below it for the drum's body. The noise
    // rings longer, 0.18 s against 0.1 s.
    s.add({.wave = Waveform::Noise,
           .start = at,
           .duration = 0.01f,
           .freq = 12000.0f,
           .gain = 0.35f,
           .env = {.attack = 0.001f, .release = 0.18f},
           .lowpass = 6000.0f});
    s.add({.wave = Waveform::Triangle,
           .start = at,
           .duration = 0.01f,
           .freq = 200.0f,
           .freqEnd = 160.0f,
           .gain = 0.25f,
           .env = {.attack = 0.001f, .release = 0.1f}});
}

void hat(ClipSynth& s, float at, float gain) {
    // Gain is a parameter so that level() can accent the off-beats.
    s.add({.wave = Waveform::Noise,
           .start = at,
           .duration = 0.005f,
           .freq = 22050.0f,
           .gain = gain,
           .env = {.attack = 0.001f, .release = 0.035f},
           .lowpass = 9000.0f});
}

}  // namespace

std::shared_ptr<AudioClip> MusicLoops::menu() {
    constexpr float kEighth = 0.3f;  // 100 bpm
    constexpr float kBar = kEighth * 8;
    // The chords are voiced close together so that the pad moves little: C to Am keeps 60 and 64,
    // and Am to F keeps 57 and 60.
    const Chord c{48, {60, 64, 67}}, am{45, {57, 60, 64}}, f{41, {57, 60, 65}}, g{43, {55, 59, 62}};
    const std::array<Chord, 8> chords{c, am, f, g, c, am, f, g};
    // 2.4 s a bar times 8 gives the 19.2 s loop. The 8 has to match the chord table and the tune.
    ClipSynth s(kBar * 8, true, 47);

    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const Chord& chord = chords[bar];
        const float start = kBar * static_cast<float>(bar);
        for (int note : chord.notes) {
            // The pad is held for 2.16 s and released over 0.6 s, so it fades 0.36 s into the next
            // 2.4 s bar and the chords melt into each other.
            s.add({.wave = Waveform::Triangle,
                   .start = start,
                   .duration = kBar * 0.9f,
                   .freq = ClipSynth::noteHz(static_cast<float>(note)),
                   .gain = 0.12f,
                   .env = {.attack = 0.3f, .release = 0.6f},
                   .lowpass = 1500.0f});
        }
        // Bass on the first and third beats, 1.2 s apart. At 0.8 + 0.3 = 1.1 s each note is gone
        // before the next begins.
        for (int beat : {0, 4}) {
            s.add({.wave = Waveform::Triangle,
                   .start = start + kEighth * static_cast<float>(beat),
                   .duration = 0.8f,
                   .freq = ClipSynth::noteHz(static_cast<float>(chord.bass)),
                   .gain = 0.45f,
                   .env = {.attack = 0.01f, .decay = 0.3f, .sustain = 0.6f, .release = 0.3f},
                   .lowpass = 600.0f});
        }
        // Bell arpeggio: up the chord, the octave, and back down.
        const std::array<int, 8> arp{0, 1, 2, 3, 2, 1, 0, 1};
        for (int i = 0; i < 8; ++i) {
            const int idx = arp[static_cast<std::size_t>(i)];
            // Index 3 is not in the chord; it stands for the lowest note an octave up. For C the
            // bar plays 60 64 67 72 67 64 60 64.
            const int note = idx == 3 ? chord.notes[0] + 12 : chord.notes[static_cast<std::size_t>(idx)];
            s.add({.wave = Waveform::Sine,
                   .start = start + kEighth * static_cast<float>(i),
                   .duration = 0.35f,
                   .freq = ClipSynth::noteHz(static_cast<float>(note)),
                   .gain = 0.16f,
                   .env = {.attack = 0.003f, .decay = 0.35f, .sustain = 0.0f},
                   .fmRatio = 2.0f,
                   .fmIndex = 0.12f});
        }
        // A faint shaker on the off-beats only, with a slower attack and less gain than the hats
        // of level().
        for (int i = 1; i < 8; i += 2) {
            s.add({.wave = Waveform::Noise,
                   .start = start + kEighth * static_cast<float>(i),
                   .duration = 0.01f,
                   .freq = 16000.0f,
                   .gain = 0.05f,
                   .env = {.attack = 0.004f, .release = 0.05f},
                   .lowpass = 7000.0f});
        }
    }

    const int H = kHold;
    // One row of eight per bar, in step with the chord table. melody() plays however many bars it
    // finds here, so an extra bar would be placed beyond the end of the clip.
    const std::vector<Bar> tune{
        {76, H, 79, H, 84, H, H, 83},      {81, H, H, H, 76, H, H, H},   {77, H, 81, H, 84, H, 81, H},
        {79, H, H, H, H, H, kRest, kRest}, {76, H, 79, H, 84, H, 86, H}, {88, H, H, H, 84, H, 81, H},
        {81, H, 84, H, 77, H, 81, H},      {79, H, H, H, 74, H, 71, H},
    };
    melody(s, tune, kEighth,
           {.wave = Waveform::Triangle,
            .gain = 0.3f,
            .env = {.attack = 0.02f, .decay = 0.2f, .sustain = 0.7f, .release = 0.2f},
            .lowpass = 3000.0f,
            .wobbleHz = 5.0f,
            .wobbleDepth = 0.004f});
    s.lowpass(8000.0f);
    return s.build("music_menu");
}

std::shared_ptr<AudioClip> MusicLoops::level() {
    // A beat is 60 / 140 s and an eighth half of that, about 0.214 s. A bar is then about 1.714 s
    // and sixteen make about 27.4 s.
    constexpr float kEighth = 60.0f / 140.0f / 2.0f;  // 140 bpm
    constexpr float kBar = kEighth * 8;
    const Chord am{45, {57, 60, 64}}, f{41, {57, 60, 65}}, c{48, {55, 60, 64}}, g{43, {55, 59, 62}},
        e{40, {56, 59, 64}};
    // Bars 0 to 7 are the verse and 8 to 15 the chorus. The two closing E major chords, with their
    // G#, pull back to the A minor that opens the loop.
    const std::array<Chord, 16> chords{am, f, c, g, am, f, c, g, f, g, am, am, f, g, e, e};
    ClipSynth s(kBar * 16, true, 53);

    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const Chord& chord = chords[bar];
        const float start = kBar * static_cast<float>(bar);
        const bool chorus = bar >= 8;
        for (int i = 0; i < 8; ++i) {
            const float at = start + kEighth * static_cast<float>(i);
            // Even steps are the four beats, so the kick falls on each one and the snare on the
            // second and fourth. The hat is twice as loud between the beats.
            if (i % 2 == 0) kick(s, at);
            if (i == 2 || i == 6) snare(s, at);
            hat(s, at, i % 2 == 0 ? 0.03f : 0.06f);
            // Driving eighth-note bass, jumping an octave on the off-beats.
            const int bass = chord.bass + (i % 2 == 1 ? 12 : 0);
            // 0.8 of an eighth plus the 0.04 s release is about 0.211 s, just short of the 0.214 s
            // step, so bass notes stay separate. Raising either value makes them run together.
            s.add({.wave = Waveform::Saw,
                   .start = at,
                   .duration = kEighth * 0.8f,
                   .freq = ClipSynth::noteHz(static_cast<float>(bass)),
                   .gain = 0.35f,
                   .env = {.attack = 0.003f, .release = 0.04f},
                   .lowpass = 1400.0f,
                   .lowpassEnd = 350.0f});
            // The chorus swaps the held chord for off-beat stabs.
            if (chorus && i % 2 == 1) {
                // The stabs play an octave above the written chord, which keeps them clear of the
                // bass.
                for (int note : chord.notes) {
                    s.add({.wave = Waveform::Saw,
                           .start = at,
                           .duration = 0.08f,
                           .freq = ClipSynth::noteHz(static_cast<float>(note + 12)),
                           .gain = 0.08f,
                           .env = {.attack = 0.003f, .release = 0.08f},
                           .lowpass = 2200.0f});
                }
            }
        }
        // The verse pad holds 0.95 of the bar and its 0.2 s release covers the change to the next
        // chord.
        if (!chorus) {
            for (int note : chord.notes) {
                s.add({.wave = Waveform::Saw,
                       .start = start,
                       .duration = kBar * 0.95f,
                       .freq = ClipSynth::noteHz(static_cast<float>(note)),
                       .gain = 0.07f,
                       .env = {.attack = 0.05f, .release = 0.2f},
                       .lowpass = 1400.0f});
            }
        }
    }

    const int H = kHold;
    const int R = kRest;
    // Sixteen bars matching the chord table. The verse is mostly short notes cut by rests; from
    // the ninth bar, where the chorus begins, the notes are longer and start higher. The G# (80)
    // of the last two bars belongs to the E major chord under them.
    const std::vector<Bar> riff{
        {69, R, 72, R, 76, 74, 72, R}, {69, R, 72, R, 77, 76, 72, R}, {67, R, 72, R, 76, 74, 72, 71},
        {67, H, H, R, 71, H, 74, H},   {69, R, 72, R, 76, 74, 72, R}, {69, R, 72, R, 77, 76, 72, R},
        {67, R, 72, R, 79, H, 76, H},  {74, H, H, H, 71, H, H, R},    {81, H, 79, H, 77, H, 76, H},
        {79, H, H, H, 74, H, 71, H},   {76, H, H, H, 72, H, 76, H},   {81, H, H, H, H, H, R, R},
        {81, H, 79, H, 77, H, 76, H},  {79, H, H, H, 83, H, 81, H},   {80, H, H, H, 76, H, 71, H},
        {80, H, H, H, 83, H, H, R},
    };
    melody(s, riff, kEighth,
           {.wave = Waveform::Square,
            .gain = 0.2f,
            .env = {.attack = 0.005f, .decay = 0.1f, .sustain = 0.7f, .release = 0.05f},
            .lowpass = 2600.0f,
            .wobbleHz = 6.0f,
            .wobbleDepth = 0.003f});
    s.lowpass(9000.0f);
    return s.build("music_level");
}

}  // namespace sc
