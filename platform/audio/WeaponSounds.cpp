/*
 * Builds the ten weapon shot clips. Each method fills its own ClipSynth with one or two layers, in
 * three cases calls lowpass on the synth afterwards, and returns what build gives. Nothing here
 * keeps a clip between calls, so calling a method twice runs its recipe twice. In each recipe, the
 * duration and release stated for a layer add up to no more than the first constructor argument,
 * and the third argument differs between recipes.
 */
#include "platform/audio/WeaponSounds.h"

#include "platform/audio/ClipSynth.h"

namespace sc {

namespace {
// Both layers of laserImpulse share this, so they rise and fade together. A sustain of 1 leaves
// nothing to decay to, hence the zero decay; the 0.02 s release makes the ending.
const Envelope kStrike{.attack = 0.001f, .decay = 0.0f, .sustain = 1.0f, .release = 0.02f};
}  // namespace

std::shared_ptr<AudioClip> WeaponSounds::vulcan() {
    ClipSynth s(0.12f, false, 31);
    // C++ wants these named fields in the order the struct declares them, and one left out keeps
    // its default. With sustain at 0, attack and decay take 0.071 s, so the noise has died away
    // just before its 0.08 s are up.
    s.add({.wave = Waveform::Noise,
           .duration = 0.08f,
           .freq = 12000.0f,
           .freqEnd = 3000.0f,
           .env = {.attack = 0.001f, .decay = 0.07f, .sustain = 0.0f},
           .lowpass = 7000.0f,
           .lowpassEnd = 2000.0f});
    s.add({.wave = Waveform::Sine,
           .duration = 0.04f,
           .freq = 220.0f,
           .freqEnd = 90.0f,
           .gain = 0.6f,
           .env = {.attack = 0.001f, .release = 0.05f}});
    return s.build("weapon_vulcan");
}

std::shared_ptr<AudioClip> WeaponSounds::soloGun() {
    ClipSynth s(0.35f, false, 37);
    // Attack and decay add up to 0.251 s, so the fade spans the whole 0.25 s layer while the
    // falling lowpass dulls it.
    s.add({.wave = Waveform::Noise,
           .duration = 0.25f,
           .freq = 6000.0f,
           .freqEnd = 500.0f,
           .env = {.attack = 0.001f, .decay = 0.25f, .sustain = 0.0f},
           .lowpass = 3500.0f,
           .lowpassEnd = 400.0f});
    // The thump lasts 0.1 + 0.2 = 0.3 s and so outlives the noise, which leaves the low end as the
    // tail.
    s.add({.wave = Waveform::Sine,
           .duration = 0.1f,
           .freq = 120.0f,
           .freqEnd = 40.0f,
           .env = {.attack = 0.002f, .release = 0.2f}});
    return s.build("weapon_sologun");
}

std::shared_ptr<AudioClip> WeaponSounds::sniper() {
    ClipSynth s(0.8f, false, 41);
    // The crack is over after 0.02 + 0.03 = 0.05 s; the long tail comes from the two sine layers'
    // releases.
    s.add({.wave = Waveform::Noise,
           .duration = 0.02f,
           .freq = 16000.0f,
           .env = {.attack = 0.0005f, .release = 0.03f},
           .lowpass = 5000.0f});
    // A modulator at 1.41 times the carrier is not a whole multiple of it, so the added partials
    // are inharmonic and ring like metal.
    s.add({.wave = Waveform::Sine,
           .duration = 0.02f,
           .freq = 1900.0f,
           .freqEnd = 1500.0f,
           .gain = 0.35f,
           .env = {.attack = 0.001f, .release = 0.6f},
           .fmRatio = 1.41f,
           .fmIndex = 0.4f});
    s.add({.wave = Waveform::Sine,
           .duration = 0.06f,
           .freq = 90.0f,
           .freqEnd = 35.0f,
           .gain = 0.7f,
           .env = {.attack = 0.002f, .release = 0.4f}});
    // Called once the layers are in, since neither sine layer sets a lowpass of its own.
    s.lowpass(6000.0f);
    return s.build("weapon_sniper");
}

std::shared_ptr<AudioClip> WeaponSounds::seeker() {
    ClipSynth s(0.6f, false, 43);
    s.add({.wave = Waveform::Noise,
           .duration = 0.38f,
           .freq = 1500.0f,
           .freqEnd = 4000.0f,
           .gain = 0.8f,
           .env = {.attack = 0.04f, .release = 0.2f},
           .lowpass = 500.0f,
           .lowpassEnd = 1800.0f});
    // Duration and release match the noise layer, so hiss and whine end together at 0.58 s; change
    // them in both layers.
    s.add({.wave = Waveform::Saw,
           .duration = 0.38f,
           .freq = 180.0f,
           .freqEnd = 480.0f,
           .gain = 0.35f,
           .env = {.attack = 0.05f, .release = 0.2f},
           .lowpass = 2500.0f});
    return s.build("weapon_seeker");
}

std::shared_ptr<AudioClip> WeaponSounds::plasmaGun() {
    ClipSynth s(0.3f, false, 47);
    // The decay takes as long as the layer, so the level is down near the 0.1 sustain when the
    // release starts, and the short 0.06 s fade has little left to remove.
    s.add({.wave = Waveform::Square,
           .duration = 0.22f,
           .freq = 900.0f,
           .freqEnd = 160.0f,
           .gain = 0.7f,
           .env = {.attack = 0.002f, .decay = 0.22f, .sustain = 0.1f, .release = 0.06f},
           .lowpass = 4000.0f,
           .lowpassEnd = 800.0f,
           .fmRatio = 0.5f,
           .fmIndex = 0.8f});
    return s.build("weapon_plasmagun");
}

std::shared_ptr<AudioClip> WeaponSounds::plasmaBeam() {
    ClipSynth s(0.8f, false, 53);
    // The pitch climbs exactly one octave. Duration and release use up all of the 0.8 s given to
    // the synth, so lengthening either means raising that argument too.
    s.add({.wave = Waveform::Sine,
           .duration = 0.6f,
           .freq = 330.0f,
           .freqEnd = 660.0f,
           .env = {.attack = 0.05f, .release = 0.2f},
           .fmRatio = 2.0f,
           .fmIndex = 0.5f,
           .wobbleHz = 7.0f,
           .wobbleDepth = 0.02f});
    s.add({.wave = Waveform::Noise,
           .duration = 0.6f,
           .freq = 8000.0f,
           .gain = 0.1f,
           .env = {.attack = 0.05f, .release = 0.2f},
           .lowpass = 3000.0f});
    s.lowpass(4000.0f);
    return s.build("weapon_plasmabeam");
}

std::shared_ptr<AudioClip> WeaponSounds::plasmaBeamHeavy() {
    ClipSynth s(1.0f, false, 59);
    s.add({.wave = Waveform::Saw,
           .duration = 0.8f,
           .freq = 70.0f,
           .freqEnd = 110.0f,
           .env = {.attack = 0.08f, .release = 0.2f},
           .lowpass = 900.0f,
           .tremoloHz = 11.0f,
           .tremoloDepth = 0.5f});
    // Runs at twice the saw's frequency at both ends of the glide (140 over 70, 220 over 110), so
    // it sits an octave above. It has no tremolo, so only the saw throbs.
    s.add({.wave = Waveform::Sine,
           .duration = 0.8f,
           .freq = 140.0f,
           .freqEnd = 220.0f,
           .gain = 0.5f,
           .env = {.attack = 0.08f, .release = 0.2f},
           .fmRatio = 1.5f,
           .fmIndex = 0.6f});
    return s.build("weapon_plasmabeamheavy");
}

std::shared_ptr<AudioClip> WeaponSounds::lightningGun() {
    ClipSynth s(0.7f, false, 61);
    // The tremolo rates of the two layers, 37 and 23 Hz, share no common factor: their combined
    // pattern repeats only once a second, longer than the 0.5 s layers, so the crackle does not
    // sound regular.
    s.add({.wave = Waveform::Noise,
           .duration = 0.5f,
           .freq = 14000.0f,
           .env = {.attack = 0.002f, .release = 0.2f},
           .lowpass = 4000.0f,
           .tremoloHz = 37.0f,
           .tremoloDepth = 0.9f});
    s.add({.wave = Waveform::Square,
           .duration = 0.5f,
           .freq = 1500.0f,
           .freqEnd = 1100.0f,
           .gain = 0.2f,
           .env = {.attack = 0.002f, .release = 0.2f},
           .lowpass = 5000.0f,
           .tremoloHz = 23.0f,
           .tremoloDepth = 0.8f});
    s.lowpass(5000.0f);
    return s.build("weapon_lightning");
}

std::shared_ptr<AudioClip> WeaponSounds::flameRed() {
    ClipSynth s(0.9f, false, 73);
    // At 8 Hz the 0.65 s layer gets about five swells, slow enough to hear as flicker.
    s.add({.wave = Waveform::Noise,
           .duration = 0.65f,
           .freq = 1500.0f,
           .env = {.attack = 0.06f, .release = 0.25f},
           .lowpass = 700.0f,
           .lowpassEnd = 1100.0f,
           .tremoloHz = 8.0f,
           .tremoloDepth = 0.35f});
    s.add({.wave = Waveform::Sine,
           .duration = 0.65f,
           .freq = 80.0f,
           .gain = 0.3f,
           .env = {.attack = 0.06f, .release = 0.25f}});
    return s.build("weapon_flame");
}

std::shared_ptr<AudioClip> WeaponSounds::laserImpulse() {
    ClipSynth s(0.25f, false, 71);
    s.add({.wave = Waveform::Sine,
           .duration = 0.18f,
           .freq = 1800.0f,
           .freqEnd = 300.0f,
           .env = kStrike,
           .fmRatio = 1.0f,
           .fmIndex = 0.3f});
    // Half the sine's frequency at both ends (900 to 150 against 1800 to 300), so it follows the
    // fall an octave below.
    s.add({.wave = Waveform::Triangle,
           .duration = 0.18f,
           .freq = 900.0f,
           .freqEnd = 150.0f,
           .gain = 0.4f,
           .env = kStrike});
    return s.build("weapon_laserimpulse");
}

}  // namespace sc
