/*
 * Builds short clips with ClipSynth and measures their samples for frequency, level and
 * brightness, with no audio engine involved. A synth gets its length and whether it loops, tones
 * are laid on it with add() or drone(), and build() mixes them, brings the peak to a set level and
 * returns the clip. Because of that last step levels are compared with the peak and not with a
 * tone's own gain.
 */
#include "platform/audio/ClipSynth.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform/audio/SignalTools.h"

namespace sc {
namespace {

constexpr int kRate = AudioClip::kDefaultSampleRate;

std::vector<float> part(const std::shared_ptr<AudioClip>& clip, double from, double to) {
    return test::slice(clip->samples(), from, to, clip->sampleRate());
}

TEST(ClipSynthTest, OscillatorsPlayTheirFrequency) {
    for (const Waveform wave : {Waveform::Sine, Waveform::Square, Waveform::Saw, Waveform::Triangle}) {
        ClipSynth s(0.5f, false);
        s.add({.wave = wave, .duration = 0.5f, .freq = 330.0f});
        const auto clip = s.build("tone");
        // The outer 50 ms on each side are left out so that the note's edges do not sway the
        // count.
        EXPECT_NEAR(test::crossingHz(part(clip, 0.05, 0.45), kRate), 330.0, 5.0) << static_cast<int>(wave);
    }
}

TEST(ClipSynthTest, GlideMovesThePitchFromStartToEnd) {
    ClipSynth s(1.0f, false);
    s.add({.duration = 1.0f, .freq = 200.0f, .freqEnd = 800.0f});
    const auto clip = s.build("glide");
    // The glide is even in ratio and not in hertz: 200 * 4^t. The middle of the first window gives
    // 200 * 4^0.05 = 214 Hz and the halfway point 400 Hz, where a straight line would be at 500.
    EXPECT_NEAR(test::crossingHz(part(clip, 0.0, 0.1), kRate), 214.0, 15.0);
    EXPECT_NEAR(test::crossingHz(part(clip, 0.45, 0.55), kRate), 400.0, 20.0);
    EXPECT_NEAR(test::crossingHz(part(clip, 0.9, 1.0), kRate), 750.0, 40.0);
}

TEST(ClipSynthTest, BuildNormalisesThePeak) {
    for (const float db : {-3.0f, -6.0f, -12.0f}) {
        ClipSynth s(0.2f, false);
        s.add({.duration = 0.2f, .freq = 440.0f, .gain = 0.01f});
        // -6 dB is 10^(-6/20), about 0.501. A gain of 0.01 lies far below all three targets, so
        // build() has to raise the level and not just limit it.
        EXPECT_NEAR(test::peak(s.build("quiet", db)->samples()), std::pow(10.0f, db / 20.0f), 1e-4f) << db;
    }
}

TEST(ClipSynthTest, EnvelopeShapesTheNote) {
    ClipSynth s(1.0f, false);
    // The attack runs from 0.2 to 0.3 s, the decay to 0.4 s, and the sustain until the duration
    // ends at 0.5 s. The release comes on top of the duration and lasts until 0.7 s. Building at 0
    // dB puts the top of the attack at 1.
    s.add({.start = 0.2f,
           .duration = 0.3f,
           .freq = 440.0f,
           .env = {.attack = 0.1f, .decay = 0.1f, .sustain = 0.5f, .release = 0.2f}});
    const auto clip = s.build("adsr", 0.0f);
    EXPECT_EQ(test::peak(part(clip, 0.0, 0.2)), 0.0f) << "before the start";
    EXPECT_NEAR(test::peak(part(clip, 0.29, 0.31)), 1.0f, 0.02f) << "top of the attack";
    EXPECT_NEAR(test::peak(part(clip, 0.42, 0.48)), 0.5f, 0.02f) << "sustain";
    EXPECT_LT(test::peak(part(clip, 0.65, 0.7)), 0.1f) << "late in the release";
    EXPECT_EQ(test::peak(part(clip, 0.71, 1.0)), 0.0f) << "after the release";
}

TEST(ClipSynthTest, LowPassDarkensNoise) {
    const auto noise = [](float cutoff) {
        // A fixed seed gives each call the same noise, so the cutoff is all that differs.
        ClipSynth s(0.5f, false, 9);
        s.add({.wave = Waveform::Noise, .duration = 0.5f, .freq = 44100.0f, .lowpass = cutoff});
        return test::brightness(s.build("noise")->samples());
    };
    // A cutoff of 0 leaves the filter out, which makes this the reference for the other two.
    const float raw = noise(0.0f);
    EXPECT_GT(raw, 1.5f) << "white noise";
    EXPECT_LT(noise(4000.0f), raw / 4);
    EXPECT_LT(noise(500.0f), noise(4000.0f) / 4);
}

TEST(ClipSynthTest, SameRecipeGivesTheSameSamplesAndTheSeedChangesNoise) {
    const auto make = [](std::uint32_t seed) {
        ClipSynth s(0.3f, false, seed);
        s.add({.wave = Waveform::Noise, .duration = 0.3f, .freq = 5000.0f});
        s.add(
            {.wave = Waveform::Saw, .duration = 0.3f, .freq = 100.0f, .freqEnd = 300.0f, .lowpass = 900.0f});
        return s.build("n")->samples();
    };
    // Compared sample for sample; the disk cache tests also expect a sound made twice to be
    // identical.
    EXPECT_EQ(make(4), make(4));
    EXPECT_NE(make(4), make(5));
}

TEST(ClipSynthTest, OneShotCutsNotesAtItsEndAndFadesOut) {
    ClipSynth s(0.2f, false);
    // The note would last until 0.6 s in a clip of 0.2 s. Were the rest wrapped as in a loop, it
    // would fill the silent first 0.1 s.
    s.add({.start = 0.1f, .duration = 0.5f, .freq = 440.0f});
    const auto clip = s.build("cut");
    EXPECT_FLOAT_EQ(clip->length(), 0.2f);
    EXPECT_EQ(test::peak(part(clip, 0.0, 0.1)), 0.0f) << "nothing wrapped round to the start";
    EXPECT_EQ(clip->samples().back(), 0.0f);
}

TEST(ClipSynthTest, LoopWrapsATailRoundToItsStart) {
    ClipSynth s(1.0f, true);
    // The note runs from 0.9 to 1.1 s, so its last 0.1 s lands at the start of the loop, where the
    // next check listens.
    s.add({.start = 0.9f, .duration = 0.2f, .freq = 440.0f, .env = {.attack = 0.01f, .release = 0.01f}});
    const auto clip = s.build("wrap");
    EXPECT_GT(test::rms(part(clip, 0.05, 0.09)), 0.3f);
    EXPECT_LT(test::peak(part(clip, 0.2, 0.85)), 1e-4f) << "silent but for removing the loop's offset";
}

// Largest step between neighbouring samples, counting the step from the last sample back to the first.
float largestLoopStep(const std::vector<float>& x) {
    // Reads both ends straight away, so x must not be empty.
    float step = std::fabs(x.front() - x.back());
    for (std::size_t i = 1; i < x.size(); ++i)
        step = std::max(step, std::fabs(x[i] - x[i - 1]));
    return step;
}

TEST(ClipSynthTest, DronesLoopWithoutASeam) {
    // None of these rates fits a whole number of cycles into 0.37 s; a drone rounds them so they
    // do. The same tone added as a plain note of the loop's length shows the seam it would leave.
    const Tone tones[] = {
        {.wave = Waveform::Sine,
         .freq = 441.3f,
         .wobbleHz = 5.1f,
         .wobbleDepth = 0.01f,
         .tremoloHz = 7.3f,
         .tremoloDepth = 0.5f},
        {.wave = Waveform::Noise, .freq = 3000.0f, .lowpass = 300.0f},
    };
    for (const Tone& tone : tones) {
        ClipSynth looped(0.37f, true);
        looped.drone(tone);
        const auto drone = looped.build("drone");

        Tone plain = tone;
        plain.duration = 0.37f;
        // With no attack or release the note is at full level at both ends, and the jump between
        // them is not smoothed away.
        plain.env = {.attack = 0.0f, .release = 0.0f};
        ClipSynth seamed(0.37f, true);
        seamed.add(plain);
        const auto note = seamed.build("note");

        // A 440 Hz sine at the -3 dB peak moves at most 0.044 a sample.
        const float limit = 0.06f;
        EXPECT_LT(largestLoopStep(drone->samples()), limit) << static_cast<int>(tone.wave);
        EXPECT_GT(largestLoopStep(note->samples()), 3 * limit) << static_cast<int>(tone.wave);
        // Joining up with itself is not enough: a drone that began or ended far from zero would
        // click when it is started or stopped.
        EXPECT_LT(std::fabs(drone->samples().front()), limit);
        EXPECT_LT(std::fabs(drone->samples().back()), limit);
    }
    ClipSynth s(0.37f, true);
    s.drone({.freq = 441.3f});
    // 441.3 * 0.37 is 163.3 cycles. Rounded to 163, they give 163 / 0.37 = 440.5 Hz.
    EXPECT_NEAR(test::crossingHz(s.build("hz")->samples(), kRate), 440.5, 3.0);
}

TEST(ClipSynthTest, NoteNumbersAreEqualTempered) {
    // Twelve numbers make an octave: 440 * 2^((n - 69) / 12). Number 81 doubles the frequency, and
    // 60 is nine steps down, 440 * 2^(-0.75) = 261.63 Hz.
    EXPECT_FLOAT_EQ(ClipSynth::noteHz(69), 440.0f);
    EXPECT_FLOAT_EQ(ClipSynth::noteHz(81), 880.0f);
    EXPECT_NEAR(ClipSynth::noteHz(60), 261.626f, 0.01f);
}

}  // namespace
}  // namespace sc
