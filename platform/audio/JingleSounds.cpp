/*
 * Composes the musical stings from note numbers, which ClipSynth::noteHz turns into frequencies.
 * Each method lays its notes out on a fixed timeline in seconds, adds them to a one-shot ClipSynth
 * and builds a named clip. The bell helper adds its layers to the synth it is handed, so bells and
 * other tones end up in the same mix. The clip length is set by hand and has to be kept in line
 * with the latest note plus its release.
 */
#include "platform/audio/JingleSounds.h"

#include "platform/audio/ClipSynth.h"

namespace sc {

namespace {
// A bright bell-like note: triangle body plus a touch of FM shimmer.
void bell(ClipSynth& s, float start, float midi, float duration, float release, float gain) {
    // Both layers share pitch, timing and envelope, so they are heard as one note. The sine gets
    // 0.6 of the gain: a bell at 0.5 adds a 0.5 triangle and a 0.3 sine. The release comes on top
    // of the duration when working out where a note ends.
    const float hz = ClipSynth::noteHz(midi);
    const Envelope env{.attack = 0.005f, .decay = 0.2f, .sustain = 0.45f, .release = release};
    s.add({.wave = Waveform::Triangle,
           .start = start,
           .duration = duration,
           .freq = hz,
           .gain = gain,
           .env = env});
    s.add({.wave = Waveform::Sine,
           .start = start,
           .duration = duration,
           .freq = hz,
           .gain = gain * 0.6f,
           .env = env,
           .fmRatio = 2.0f,
           .fmIndex = 0.15f});
}
}  // namespace

std::shared_ptr<AudioClip> JingleSounds::levelComplete() {
    // C5 E5 G5 C6 climbing, then a held C major chord over a low C.
    ClipSynth s(1.8f, false, 31);
    const float climb[] = {72, 76, 79, 84};
    // Starts at 0, 0.12, 0.24 and 0.36 s. The last note is held until 0.46 s and its release runs
    // on under the chord that enters at 0.5 s.
    for (int i = 0; i < 4; ++i)
        bell(s, 0.12f * i, climb[i], 0.1f, 0.15f, 0.5f);
    // Four bells sound at once here, so each gets 0.3 instead of the 0.5 of the single climbing
    // notes. They end at 0.5 + 0.7 + 0.5 = 1.7 s of 1.8.
    for (float midi : {72.0f, 76.0f, 79.0f, 84.0f})
        bell(s, 0.5f, midi, 0.7f, 0.5f, 0.3f);
    // Start, duration and release match the chord above, so bass and chord stop together. Note 48
    // is two octaves below the chord's lowest note.
    s.add({.wave = Waveform::Sine,
           .start = 0.5f,
           .duration = 0.7f,
           .freq = ClipSynth::noteHz(48),
           .gain = 0.5f,
           .env = {.attack = 0.01f, .release = 0.5f}});
    return s.build("level_complete");
}

std::shared_ptr<AudioClip> JingleSounds::levelFail() {
    // G4 F#4 F4, then a long wavering E4: the sad trombone of a crashed run.
    ClipSynth s(1.9f, false, 37);
    const float notes[] = {67, 66, 65, 64};
    for (int i = 0; i < 4; ++i) {
        // Only the final note is longer, fades more slowly and wobbles; the others get zero wobble
        // rate and depth.
        const bool last = i == 3;
        const float hz = ClipSynth::noteHz(notes[i]);
        // A short note takes 0.3 + 0.06 = 0.36 s of its 0.38 s step, which leaves a small gap
        // before the next. The last runs from 1.14 to 1.84 s, within the 1.9 s clip.
        const float start = 0.38f * i;
        const float duration = last ? 0.5f : 0.3f;
        const Envelope env{.attack = 0.03f, .release = last ? 0.2f : 0.06f};
        s.add({.wave = Waveform::Saw,
               .start = start,
               .duration = duration,
               .freq = hz,
               .gain = 0.6f,
               .env = env,
               .lowpass = 1400.0f,
               .lowpassEnd = 700.0f,
               .wobbleHz = last ? 5.0f : 0.0f,
               .wobbleDepth = last ? 0.012f : 0.0f});
        // Doubles the saw an octave lower with the same envelope, which thickens the tone without
        // adding a second voice.
        s.add({.wave = Waveform::Triangle,
               .start = start,
               .duration = duration,
               .freq = hz / 2,
               .gain = 0.4f,
               .env = env});
    }
    return s.build("level_fail");
}

std::shared_ptr<AudioClip> JingleSounds::menuIntro() {
    // A brass swell on C major, a timpani hit under it and a sparkle at the top.
    ClipSynth s(1.5f, false, 41);
    for (float midi : {60.0f, 64.0f, 67.0f, 72.0f}) {
        // The filter opens from 500 to 2500 Hz during the note, and that brightening makes the
        // swell. The gain stays at 0.3 because four saws stack up.
        s.add({.wave = Waveform::Saw,
               .duration = 0.9f,
               .freq = ClipSynth::noteHz(midi),
               .gain = 0.3f,
               .env = {.attack = 0.08f, .release = 0.45f},
               .lowpass = 500.0f,
               .lowpassEnd = 2500.0f,
               .wobbleHz = 5.0f,
               .wobbleDepth = 0.003f});
    }
    // The drum is a very short body with a 0.8 s release, sagging by two semitones from note 43 to
    // 41.
    s.add({.wave = Waveform::Sine,
           .duration = 0.05f,
           .freq = ClipSynth::noteHz(43),
           .freqEnd = ClipSynth::noteHz(41),
           .gain = 0.8f,
           .env = {.attack = 0.002f, .release = 0.8f}});
    // The sparkle comes in while the brass is still held; the second bell is seven semitones
    // higher and softer.
    bell(s, 0.75f, 84, 0.2f, 0.5f, 0.3f);
    bell(s, 0.85f, 91, 0.2f, 0.5f, 0.2f);
    return s.build("menu_intro");
}

std::shared_ptr<AudioClip> JingleSounds::versus() {
    // A hit of noise and a falling tone over a dark C minor chord.
    ClipSynth s(1.2f, false, 43);
    // The impact: 0.03 s of body and a 0.4 s tail, with noise rate and filter falling together.
    s.add({.wave = Waveform::Noise,
           .duration = 0.03f,
           .freq = 6000.0f,
           .freqEnd = 1500.0f,
           .gain = 0.8f,
           .env = {.attack = 0.001f, .release = 0.4f},
           .lowpass = 4000.0f,
           .lowpassEnd = 1000.0f});
    // Falls two octaves, from 220 to 55 Hz, in 0.4 s.
    s.add({.wave = Waveform::Sine,
           .duration = 0.4f,
           .freq = 220.0f,
           .freqEnd = 55.0f,
           .gain = 0.7f,
           .env = {.attack = 0.002f, .release = 0.3f}});
    // 36, 43 and 48 are root, fifth and octave; 51, three semitones above 48, is what makes the
    // chord minor. The filter closes from 1200 to 300 Hz, the reverse of the brass swell in
    // menuIntro.
    for (float midi : {36.0f, 43.0f, 48.0f, 51.0f}) {
        s.add({.wave = Waveform::Saw,
               .duration = 0.5f,
               .freq = ClipSynth::noteHz(midi),
               .gain = 0.3f,
               .env = {.attack = 0.005f, .release = 0.6f},
               .lowpass = 1200.0f,
               .lowpassEnd = 300.0f});
    }
    return s.build("versus");
}

}  // namespace sc
