/*
 * Keeps a 64-bit state that each draw moves forward and scales the draws into ranges; the static
 * forms draw from the current Runtime's generator, so their callers share one sequence.
 */
#include "platform/core/Random.h"

#include "platform/core/Runtime.h"

namespace sc {

void Random::reseed(std::uint64_t seed) {
    state_ = seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull;
}

std::uint32_t Random::next() {
    // splitmix64: small, fast and the same on every platform.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

float Random::range(float min, float max) {
    // The largest draw gives exactly 1, so the top of the range can come up.
    const float unit = static_cast<float>(next()) / 4294967295.0f;
    return min + (max - min) * unit;
}

int Random::range(int min, int maxExclusive) {
    // An empty range returns without a draw, so the sequence does not move.
    if (maxExclusive <= min) return min;
    const auto span = static_cast<std::uint32_t>(maxExclusive - min);
    // For range(3, 7) the span is 4, and a draw of 10 gives 3 + 2 = 5.
    return min + static_cast<int>(next() % span);
}

float Random::Range(float min, float max) {
    return Runtime::current().random().range(min, max);
}
int Random::Range(int min, int maxExclusive) {
    return Runtime::current().random().range(min, maxExclusive);
}

}  // namespace sc
