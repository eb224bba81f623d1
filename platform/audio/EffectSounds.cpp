/*
 * Builds the short sounds of the game by layering a few synthesised tones and noise bands in a
 * ClipSynth and returning the finished clip under a fixed name. Looping recipes pass true to the
 * constructor and use drone(), which takes no start or duration; one-shots pass false and place
 * each layer in time with add(). The two loading sounds share one helper and differ only in glide
 * direction. No state is kept between calls, so each call synthesises its clip again.
 */
#include "platform/audio/EffectSounds.h"

#include "platform/audio/ClipSynth.h"

namespace sc {

namespace {
// Whoosh for the loading curtain: filtered noise and a soft tone gliding from `from` to `to` Hz.
std::shared_ptr<AudioClip> whoosh(const char* name, float from, float to) {
    // The 0.42 s layers plus their 0.16 s release come to 0.58 s, just inside the 0.6 s clip.
    // Lengthening either value means lengthening the clip too.
    ClipSynth s(0.6f, false, 17);
    // The noise runs at eight times the glide and its filter at twice the glide, so both follow
    // the sine. For 300 to 900 Hz the noise goes from 2400 to 7200 and the filter opens from 600
    // to 1800.
    s.add({.wave = Waveform::Noise,
           .duration = 0.42f,
           .freq = from * 8.0f,
           .freqEnd = to * 8.0f,
           .gain = 0.8f,
           .env = {.attack = 0.3f, .release = 0.16f},
           .lowpass = from * 2.0f,
           .lowpassEnd = to * 2.0f});
    s.add({.wave = Waveform::Sine,
           .duration = 0.42f,
           .freq = from,
           .freqEnd = to,
           .gain = 0.25f,
           .env = {.attack = 0.3f, .release = 0.16f}});
    return s.build(name);
}
}  // namespace

std::shared_ptr<AudioClip> EffectSounds::engineIdle() {
    // A six-cylinder diesel at about 750 rpm fires 37.5 times a second.
    ClipSynth s(1.0f, true, 3);
    // The rates in this loop are whole numbers, so each completes whole cycles in the one-second
    // clip. That is why 37.5 becomes 38: a 37.5 Hz tone would be half a cycle out where the end
    // meets the start.
    s.drone({.wave = Waveform::Saw,
             .freq = 38.0f,
             .gain = 0.6f,
             .lowpass = 500.0f,
             .tremoloHz = 6.0f,
             .tremoloDepth = 0.15f});
    // An octave below the firing tone, filtered low so that it adds weight rather than buzz.
    s.drone({.wave = Waveform::Square, .freq = 19.0f, .gain = 0.25f, .lowpass = 160.0f});
    // An octave above the firing tone, as a plain sine with no filter of its own.
    s.drone({.wave = Waveform::Sine, .freq = 76.0f, .gain = 0.2f});
    // Valve clatter: mid-band noise pulsed at the firing rate, which small speakers still carry.
    s.drone({.wave = Waveform::Noise,
             .freq = 1800.0f,
             .gain = 0.4f,
             .lowpass = 700.0f,
             .tremoloHz = 38.0f,
             .tremoloDepth = 0.85f});
    s.lowpass(1500.0f);
    return s.build("engine_idle");
}

std::shared_ptr<AudioClip> EffectSounds::engineDrive() {
    // About 2200 rpm: 110 firings a second. At a third of the pitch it meets the idle loop.
    ClipSynth s(1.0f, true, 5);
    // Three firings per turn give 2200 / 60 * 3 = 110 Hz. A third of that is about 36.7 Hz, close
    // to the 38 Hz of the idle loop, so changing this base moves the point where the two loops
    // match.
    s.drone({.wave = Waveform::Saw, .freq = 110.0f, .gain = 0.5f, .lowpass = 1400.0f});
    s.drone({.wave = Waveform::Saw,
             .freq = 55.0f,
             .gain = 0.35f,
             .lowpass = 400.0f,
             .tremoloHz = 9.0f,
             .tremoloDepth = 0.1f});
    s.drone({.wave = Waveform::Square, .freq = 220.0f, .gain = 0.1f, .lowpass = 1200.0f});
    // The tremolo rate equals the 110 Hz firing tone, as it does at 38 Hz in the idle loop. Change
    // both together or the clatter drifts against the engine note.
    s.drone({.wave = Waveform::Noise,
             .freq = 3000.0f,
             .gain = 0.35f,
             .lowpass = 1500.0f,
             .tremoloHz = 110.0f,
             .tremoloDepth = 0.7f});
    s.lowpass(2500.0f);
    return s.build("engine_drive");
}

std::shared_ptr<AudioClip> EffectSounds::beam() {
    ClipSynth s(1.0f, true, 7);
    // The main hum. Its 6 Hz wobble and the 12 Hz tremolo of the layer below are in step at two to
    // one, and both fit the one-second loop a whole number of times.
    s.drone({.wave = Waveform::Sine,
             .freq = 220.0f,
             .gain = 0.5f,
             .fmRatio = 2.0f,
             .fmIndex = 0.3f,
             .wobbleHz = 6.0f,
             .wobbleDepth = 0.01f});
    s.drone({.wave = Waveform::Saw,
             .freq = 110.0f,
             .gain = 0.3f,
             .lowpass = 600.0f,
             .tremoloHz = 12.0f,
             .tremoloDepth = 0.3f});
    s.drone({.wave = Waveform::Noise, .freq = 8000.0f, .gain = 0.08f, .lowpass = 3000.0f});
    return s.build("beam");
}

std::shared_ptr<AudioClip> EffectSounds::shot() {
    ClipSynth s(0.45f, false, 11);
    // Decay equals the duration and sustain is zero, so the blast has faded out by 0.3 s and needs
    // no release. Pitch and filter fall together, which turns a sharp crack into a dull tail.
    s.add({.wave = Waveform::Noise,
           .duration = 0.3f,
           .freq = 9000.0f,
           .freqEnd = 400.0f,
           .env = {.attack = 0.001f, .decay = 0.3f, .sustain = 0.0f},
           .lowpass = 6000.0f,
           .lowpassEnd = 600.0f});
    // The low thump: a quick drop from 140 to 45 Hz. With its release it lasts 0.37 s, within the
    // 0.45 s clip.
    s.add({.wave = Waveform::Sine,
           .duration = 0.12f,
           .freq = 140.0f,
           .freqEnd = 45.0f,
           .gain = 0.9f,
           .env = {.attack = 0.002f, .release = 0.25f}});
    // A 50 ms click that gives the attack an edge; it too decays to zero within its duration.
    s.add({.wave = Waveform::Square,
           .duration = 0.05f,
           .freq = 900.0f,
           .freqEnd = 200.0f,
           .gain = 0.15f,
           .env = {.attack = 0.001f, .decay = 0.05f, .sustain = 0.0f},
           .lowpass = 3000.0f});
    return s.build("shot");
}

std::shared_ptr<AudioClip> EffectSounds::explosion() {
    ClipSynth s(1.6f, false, 13);
    // The body is only 0.05 s long and nearly all of the sound is its 1.4 s release, so the
    // release sets how long the blast seems to last.
    s.add({.wave = Waveform::Noise,
           .duration = 0.05f,
           .freq = 2500.0f,
           .freqEnd = 900.0f,
           .env = {.attack = 0.002f, .release = 1.4f},
           .lowpass = 5000.0f,
           .lowpassEnd = 1500.0f});
    s.add({.wave = Waveform::Sine,
           .duration = 0.1f,
           .freq = 90.0f,
           .freqEnd = 28.0f,
           .gain = 0.9f,
           .env = {.attack = 0.003f, .release = 1.0f}});
    // The rumble enters 0.05 s late, as the body of the first burst ends. It is the longest layer:
    // 0.05 + 0.3 + 1.2 = 1.55 s of the 1.6 s clip.
    s.add({.wave = Waveform::Noise,
           .start = 0.05f,
           .duration = 0.3f,
           .freq = 600.0f,
           .freqEnd = 60.0f,
           .gain = 0.6f,
           .env = {.attack = 0.02f, .release = 1.2f},
           .lowpass = 400.0f});
    s.lowpass(3000.0f);
    return s.build("explosion");
}

std::shared_ptr<AudioClip> EffectSounds::button() {
    ClipSynth s(0.12f, false, 19);
    // Shared by both layers so that they fade as one. The decay reaches zero at about 0.06 s,
    // before the 0.1 s duration is up, so the end of the tone makes no click.
    const Envelope tick{.attack = 0.001f, .decay = 0.06f, .sustain = 0.0f};
    s.add({.wave = Waveform::Sine,
           .duration = 0.1f,
           .freq = 1320.0f,
           .env = tick,
           .fmRatio = 2.0f,
           .fmIndex = 0.15f});
    // 880 Hz lies a fifth below the 1320 Hz sine (2 to 3), so the two blend into one tick.
    s.add({.wave = Waveform::Triangle, .duration = 0.1f, .freq = 880.0f, .gain = 0.5f, .env = tick});
    return s.build("button");
}

std::shared_ptr<AudioClip> EffectSounds::loading() {
    // A soft bell arpeggio on E major: E5 G#5 B5 E6 B5 G#5.
    ClipSynth s(1.3f, false, 23);
    const float notes[] = {76, 80, 83, 88, 83, 80};
    for (int i = 0; i < 6; ++i) {
        // Notes start 0.15 s apart but last 0.3 s, so each rings into the next. The sixth starts
        // at 0.75 s and is gone by 1.05 s.
        s.add({.wave = Waveform::Sine,
               .start = 0.15f * i,
               .duration = 0.3f,
               .freq = ClipSynth::noteHz(notes[i]),
               .gain = 0.5f,
               .env = {.attack = 0.003f, .decay = 0.3f, .sustain = 0.0f},
               .fmRatio = 2.0f,
               .fmIndex = 0.12f});
    }
    // A quiet E3, two octaves below the first bell, held under the whole arpeggio. Its 0.9 s plus
    // 0.35 s release ends at 1.25 s, inside the 1.3 s clip.
    s.add({.wave = Waveform::Triangle,
           .duration = 0.9f,
           .freq = ClipSynth::noteHz(52),
           .gain = 0.25f,
           .env = {.attack = 0.2f, .release = 0.35f}});
    return s.build("loading");
}

std::shared_ptr<AudioClip> EffectSounds::loadingIn() {
    return whoosh("loading_in", 300.0f, 900.0f);
}

std::shared_ptr<AudioClip> EffectSounds::loadingOut() {
    return whoosh("loading_out", 900.0f, 300.0f);
}

std::shared_ptr<AudioClip> EffectSounds::character() {
    // Two chimes, B5 then E6, over a soft octave below.
    ClipSynth s(0.6f, false, 29);
    const float notes[] = {83, 88};
    for (int i = 0; i < 2; ++i) {
        const float hz = ClipSynth::noteHz(notes[i]);
        // The second chime starts 0.08 s after the first, while that one still rings, and ends at
        // 0.48 s.
        s.add({.wave = Waveform::Sine,
               .start = 0.08f * i,
               .duration = 0.4f,
               .freq = hz,
               .env = {.attack = 0.002f, .decay = 0.4f, .sustain = 0.0f},
               .fmRatio = 2.0f,
               .fmIndex = 0.12f});
        s.add({.wave = Waveform::Triangle,
               .start = 0.08f * i,
               .duration = 0.4f,
               .freq = hz / 2,
               .gain = 0.3f,
               .env = {.attack = 0.002f, .decay = 0.4f, .sustain = 0.0f}});
    }
    return s.build("character");
}

}  // namespace sc
