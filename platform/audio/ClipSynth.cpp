#include "platform/audio/ClipSynth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sc {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr int kSineSize = 4096;

// A table keeps the music loops quick to make: std::sin per sample per note costs ten times more.
const std::array<float, kSineSize + 1>& sineTable() {
    static const auto table = [] {
        std::array<float, kSineSize + 1> t{};
        for (int i = 0; i <= kSineSize; ++i)
            t[i] = static_cast<float>(std::sin(kTwoPi * i / kSineSize));
        return t;
    }();
    return table;
}

// Sine of a phase given in cycles.
float sineCycles(double phase) {
    const double x = (phase - std::floor(phase)) * kSineSize;
    const int i = std::min(static_cast<int>(x), kSineSize - 1);
    const float frac = static_cast<float>(x - i);
    const auto& t = sineTable();
    return t[i] + (t[i + 1] - t[i]) * frac;
}

// Random value in -1..1 for cycle k of a noise tone; a hash rather than a generator, so a looped
// drone can repeat its noise exactly.
float noiseAt(std::uint32_t seed, std::uint32_t k) {
    std::uint32_t h = seed ^ (k * 0x9E3779B9u);
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return static_cast<float>(h >> 8) / 8388608.0f - 1.0f;
}

// Band-limiting correction at the jumps of saw and square (phase t in 0..1, step dt per sample).
float polyBlep(double t, double dt) {
    if (t < dt) {
        const double x = t / dt;
        return static_cast<float>(x + x - x * x - 1.0);
    }
    if (t > 1.0 - dt) {
        const double x = (t - 1.0) / dt;
        return static_cast<float>(x * x + x + x + 1.0);
    }
    return 0.0f;
}

float frac(double x) {
    return static_cast<float>(x - std::floor(x));
}

// Waveforms start at zero so a note with a short attack does not click.
float oscillator(Waveform wave, double phase, double step) {
    switch (wave) {
        case Waveform::Sine:
            return sineCycles(phase);
        case Waveform::Triangle:
            return 4.0f * std::fabs(frac(phase + 0.25) - 0.5f) - 1.0f;
        case Waveform::Saw: {
            const double t = frac(phase + 0.5);
            return static_cast<float>(2.0 * t - 1.0) - polyBlep(t, step);
        }
        case Waveform::Square: {
            const double t = frac(phase);
            return (t < 0.5 ? 1.0f : -1.0f) + polyBlep(t, step) - polyBlep(frac(t + 0.5), step);
        }
        case Waveform::Noise:
            break;
    }
    return 0.0f;
}

float heldLevel(const Envelope& e, double t) {
    if (t < e.attack) return static_cast<float>(t / e.attack);
    t -= e.attack;
    if (t < e.decay) {
        const float x = 1.0f - static_cast<float>(t / e.decay);
        return e.sustain + (1.0f - e.sustain) * x * x;
    }
    return e.sustain;
}

float envelopeAt(const Envelope& e, double duration, double t) {
    if (t < duration) return heldLevel(e, t);
    if (e.release <= 0.0f) return 0.0f;
    const float x = static_cast<float>((t - duration) / e.release);
    if (x >= 1.0f) return 0.0f;
    return heldLevel(e, duration) * (1.0f - x) * (1.0f - x);
}

// Per-sample factor of an exponential glide from `from` to `to` over `samples`.
double glideStep(float from, float to, long samples) {
    if (to <= 0.0f || from <= 0.0f || samples <= 0) return 1.0;
    return std::pow(static_cast<double>(to) / from, 1.0 / static_cast<double>(samples));
}

// Coefficient of a one-pole low-pass at `hz` (backward Euler: stable for any cutoff).
float onePole(double hz, double sampleRate) {
    const double w = kTwoPi * hz / sampleRate;
    return static_cast<float>(w / (1.0 + w));
}

}  // namespace

ClipSynth::ClipSynth(float seconds, bool loop, std::uint32_t seed, int sampleRate)
    : samples_(static_cast<std::size_t>(std::max(0L, std::lround(seconds * sampleRate)))),
      sampleRate_(sampleRate),
      loop_(loop),
      seed_(seed) {}

float ClipSynth::length() const {
    return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_);
}

float ClipSynth::noteHz(float midiNote) {
    return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f);
}

float ClipSynth::roundToLoop(float hz) const {
    const float len = length();
    return std::max(1.0f, std::round(hz * len)) / len;
}

ClipSynth& ClipSynth::add(const Tone& tone) {
    render(tone, false);
    return *this;
}

ClipSynth& ClipSynth::drone(Tone tone) {
    tone.start = 0.0f;
    tone.duration = length();
    tone.env = Envelope{0.0f, 0.0f, 1.0f, 0.0f};
    tone.freqEnd = 0.0f;
    tone.lowpassEnd = 0.0f;
    if (loop_ && !samples_.empty()) {
        const float f = roundToLoop(tone.freq);
        if (tone.fmRatio > 0.0f) tone.fmRatio = roundToLoop(f * tone.fmRatio) / f;
        if (tone.wobbleHz > 0.0f) tone.wobbleHz = roundToLoop(tone.wobbleHz);
        if (tone.tremoloHz > 0.0f) tone.tremoloHz = roundToLoop(tone.tremoloHz);
        tone.freq = f;
    }
    render(tone, true);
    return *this;
}

void ClipSynth::render(const Tone& tone, bool isDrone) {
    const long n = static_cast<long>(samples_.size());
    if (n == 0 || tone.freq <= 0.0f) return;
    const double sr = sampleRate_;
    const long first = std::max(0L, std::lround(tone.start * sr));
    const long held = std::max(0L, std::lround(tone.duration * sr));
    const long total = held + std::max(0L, std::lround(tone.env.release * sr));
    // A looped drone runs once round the loop before it writes, so its filters are settled when
    // the loop starts and the end meets the start.
    const long warmUp = (loop_ && isDrone) ? n : 0;
    // A looped drone's noise repeats after a whole number of its cycles.
    const long long noiseCycles = warmUp > 0 ? std::llround(tone.freq * length()) : 0;
    const std::uint32_t noiseSeed = seed_ * 0x85EBCA6Bu + 0x27D4EB2Fu * ++tones_;

    double freq = tone.freq;
    const double freqStep = glideStep(tone.freq, tone.freqEnd, held);
    double cutoff = tone.lowpass;
    const double cutoffStep = glideStep(tone.lowpass, tone.lowpassEnd, held);
    float a = cutoff > 0.0 ? onePole(cutoff, sr) : 1.0f;
    float y1 = 0.0f, y2 = 0.0f;
    double phase = -static_cast<double>(warmUp) * freq / sr;
    double modPhase = phase * tone.fmRatio;
    // Vibrato as phase modulation: it repeats exactly, so a looped drone keeps its seam.
    const double wobble =
        tone.wobbleHz > 0.0f ? tone.wobbleDepth * tone.freq / (kTwoPi * tone.wobbleHz) : 0.0;

    for (long j = -warmUp; j < total; ++j) {
        const double t = static_cast<double>(j) / sr;
        const double step = freq / sr;
        double p = phase;
        if (wobble > 0.0) p += wobble * sineCycles(tone.wobbleHz * t);
        if (tone.fmRatio > 0.0f) p += tone.fmIndex * sineCycles(modPhase);

        float s;
        if (tone.wave == Waveform::Noise) {
            const double cycle = std::floor(p);
            auto k = static_cast<long long>(cycle);
            auto k1 = k + 1;
            if (noiseCycles > 0) {
                k = ((k % noiseCycles) + noiseCycles) % noiseCycles;
                k1 = (k + 1) % noiseCycles;
            }
            const float x0 = noiseAt(noiseSeed, static_cast<std::uint32_t>(k));
            const float x1 = noiseAt(noiseSeed, static_cast<std::uint32_t>(k1));
            s = x0 + (x1 - x0) * static_cast<float>(p - cycle);
        } else {
            s = oscillator(tone.wave, p, step);
        }
        phase += step;
        modPhase += step * tone.fmRatio;

        if (cutoff > 0.0) {
            y1 += a * (s - y1);
            y2 += a * (y1 - y2);
            s = y2;
        }
        if (j >= 0 && j < held) {
            freq *= freqStep;
            if (cutoffStep != 1.0) {
                cutoff *= cutoffStep;
                a = onePole(cutoff, sr);
            }
        }
        if (j < 0) continue;

        float level = isDrone ? 1.0f : envelopeAt(tone.env, tone.duration, t);
        if (tone.tremoloDepth > 0.0f)
            level *= 1.0f - tone.tremoloDepth * 0.5f * (1.0f - sineCycles(tone.tremoloHz * t + 0.25));
        long at = first + j;
        if (loop_) {
            at %= n;
        } else if (at >= n) {
            break;
        }
        samples_[static_cast<std::size_t>(at)] += s * level * tone.gain;
    }
}

ClipSynth& ClipSynth::lowpass(float hz) {
    if (hz <= 0.0f || samples_.empty()) return *this;
    const float a = onePole(hz, sampleRate_);
    float y1 = 0.0f, y2 = 0.0f;
    // In a loop the first pass only settles the filter on the loop's own tail.
    for (int pass = loop_ ? 0 : 1; pass < 2; ++pass) {
        for (float& x : samples_) {
            y1 += a * (x - y1);
            y2 += a * (y1 - y2);
            if (pass == 1) x = y2;
        }
    }
    return *this;
}

std::shared_ptr<AudioClip> ClipSynth::build(std::string name, float peakDb) {
    const std::size_t n = samples_.size();
    if (loop_) {
        // A loop may sit off zero (a drone's few hundred noise values rarely average out);
        // removing the mean cannot open the seam.
        double mean = 0.0;
        for (float x : samples_)
            mean += x;
        mean /= static_cast<double>(std::max<std::size_t>(n, 1));
        for (float& x : samples_)
            x -= static_cast<float>(mean);
    } else {
        // 1 ms in, 5 ms out: enough to hide a cut-off tail without touching the attack.
        const std::size_t in = std::min(n, static_cast<std::size_t>(sampleRate_ / 1000));
        const std::size_t out = std::min(n, static_cast<std::size_t>(sampleRate_ / 200));
        for (std::size_t i = 0; i < in; ++i)
            samples_[i] *= static_cast<float>(i) / static_cast<float>(in);
        for (std::size_t i = 0; i < out; ++i)
            samples_[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
    }
    float peak = 0.0f;
    for (float x : samples_)
        peak = std::max(peak, std::fabs(x));
    if (peak > 0.0f) {
        const float scale = std::pow(10.0f, peakDb / 20.0f) / peak;
        for (float& x : samples_)
            x *= scale;
    }
    if (loop_ && n > 1) {
        // Start on the rising zero crossing nearest to the start (within 50 ms), so the loop's
        // first and last samples are both close to zero.
        const std::size_t window = std::min(n, static_cast<std::size_t>(sampleRate_ / 20));
        std::size_t best = 0;
        float bestCost = 1e9f;
        for (std::size_t i = 0; i < window; ++i) {
            const float prev = samples_[(i + n - 1) % n];
            const float cur = samples_[i];
            const bool rising = prev <= 0.0f && cur >= 0.0f;
            const float cost = std::fabs(prev) + std::fabs(cur) + (rising ? 0.0f : 10.0f);
            if (cost < bestCost) {
                bestCost = cost;
                best = i;
            }
        }
        std::rotate(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(best), samples_.end());
    }
    return std::make_shared<AudioClip>(std::move(name), std::move(samples_), sampleRate_);
}

}  // namespace sc
