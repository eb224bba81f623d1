#pragma once
// Measurements on rendered or synthesised sound for the audio tests.
#include <algorithm>
#include <cmath>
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

}  // namespace sc::test
