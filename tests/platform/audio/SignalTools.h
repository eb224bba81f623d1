#pragma once
// Measurements on rendered or synthesised sound for the audio tests.
#include <algorithm>
#include <cmath>
#include <complex>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace sc::test {

inline std::shared_ptr<AudioClip> sineClip(const std::string& name, float hz, float seconds,
                                           float amplitude = 0.5f, int rate = AudioClip::kDefaultSampleRate) {
    std::vector<float> s(static_cast<std::size_t>(std::lround(seconds * rate)));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude *
               static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate));
    return std::make_shared<AudioClip>(name, std::move(s), rate);
}

inline float rms(const std::vector<float>& s) {
    double sum = 0.0;
    for (float x : s)
        sum += static_cast<double>(x) * x;
    return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

inline float peak(const std::vector<float>& s) {
    float p = 0.0f;
    for (float x : s)
        p = std::max(p, std::fabs(x));
    return p;
}

// Mean square of the sample-to-sample step over the mean square: about (2 pi f / rate)^2 for a sine
// of f Hz, 2 for white noise.
inline float brightness(const std::vector<float>& s) {
    double steps = 0.0, energy = 0.0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        steps += static_cast<double>(s[i] - s[i - 1]) * (s[i] - s[i - 1]);
        energy += static_cast<double>(s[i]) * s[i];
    }
    return energy > 0.0 ? static_cast<float>(steps / energy) : 0.0f;
}

inline std::vector<float> channel(const std::vector<float>& interleaved, int channels, int which) {
    std::vector<float> out;
    for (std::size_t i = static_cast<std::size_t>(which); i < interleaved.size();
         i += static_cast<std::size_t>(channels))
        out.push_back(interleaved[i]);
    return out;
}

inline std::vector<float> slice(const std::vector<float>& s, double from, double to, int rate) {
    const auto a = std::min(s.size(), static_cast<std::size_t>(std::max(0.0, from * rate)));
    const auto b = std::min(s.size(), static_cast<std::size_t>(std::max(0.0, to * rate)));
    return {s.begin() + static_cast<std::ptrdiff_t>(a),
            s.begin() + static_cast<std::ptrdiff_t>(std::max(a, b))};
}

struct Span {
    double start = 0.0;  // s of the first sample above the threshold
    double end = 0.0;    // s just after the last one
    double length() const { return end - start; }
};

inline Span audibleSpan(const std::vector<float>& s, int rate, float threshold = 0.01f) {
    const auto loud = [&](float x) { return std::fabs(x) > threshold; };
    const auto first = std::find_if(s.begin(), s.end(), loud);
    if (first == s.end()) return {};
    const auto last = std::find_if(s.rbegin(), s.rend(), loud);
    return {static_cast<double>(first - s.begin()) / rate, static_cast<double>(s.rend() - last) / rate};
}

// Dominant frequency in Hz from the rate of rising zero crossings.
inline double crossingHz(const std::vector<float>& s, int rate) {
    int crossings = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        if (s[i - 1] < 0.0f && s[i] >= 0.0f) ++crossings;
    return s.empty() ? 0.0 : crossings * static_cast<double>(rate) / static_cast<double>(s.size());
}

// Power in octave bands (centred on 62.5 Hz, 125 Hz, ... 16 kHz) in dB relative to the whole,
// averaged over Hann windows of 2048 samples that overlap by half.
inline std::vector<float> octaveProfile(const std::vector<float>& s, int rate) {
    constexpr std::size_t n = 2048;
    constexpr int bands = 9;
    std::vector<double> power(bands, 1e-20);
    std::vector<std::complex<double>> x(n);
    for (std::size_t start = 0; start + n <= s.size(); start += n / 2) {
        for (std::size_t i = 0; i < n; ++i) {
            const double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / n);
            x[i] = s[start + i] * hann;
        }
        // Iterative radix-2 transform.
        for (std::size_t i = 1, j = 0; i < n; ++i) {
            std::size_t bit = n >> 1;
            for (; j & bit; bit >>= 1)
                j ^= bit;
            j ^= bit;
            if (i < j) std::swap(x[i], x[j]);
        }
        for (std::size_t len = 2; len <= n; len <<= 1) {
            const std::complex<double> step =
                std::polar(1.0, -2.0 * std::numbers::pi / static_cast<double>(len));
            for (std::size_t i = 0; i < n; i += len) {
                std::complex<double> w(1.0);
                for (std::size_t k = 0; k < len / 2; ++k, w *= step) {
                    const std::complex<double> u = x[i + k], v = x[i + k + len / 2] * w;
                    x[i + k] = u + v;
                    x[i + k + len / 2] = u - v;
                }
            }
        }
        for (std::size_t k = 1; k < n / 2; ++k) {
            const double hz = static_cast<double>(k) * rate / n;
            const int band = static_cast<int>(std::floor(std::log2(hz / 62.5) + 0.5));
            if (band >= 0 && band < bands) power[static_cast<std::size_t>(band)] += std::norm(x[k]);
        }
    }
    double total = 0.0;
    for (double p : power)
        total += p;
    std::vector<float> db;
    for (double p : power)
        db.push_back(static_cast<float>(10.0 * std::log10(p / total)));
    return db;
}

// How far apart two octave profiles are: the RMS of their differences in dB, over the bands that
// hold at least 1 % of the power in either.
inline float profileDistanceDb(const std::vector<float>& a, const std::vector<float>& b) {
    double sum = 0.0;
    int used = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (std::max(a[i], b[i]) < -20.0f) continue;
        sum += static_cast<double>(a[i] - b[i]) * (a[i] - b[i]);
        ++used;
    }
    return used ? static_cast<float>(std::sqrt(sum / used)) : 0.0f;
}

}  // namespace sc::test
