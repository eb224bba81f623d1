#pragma once
// The one seeded random generator of the game, so a run with the same seed replays exactly.
#include <cstdint>

namespace sc {

class Random {
  public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);

    std::uint32_t next();
    // Uniform in [min, max] (both ends included).
    float range(float min, float max);
    // Uniform integer in [min, maxExclusive); min when the range is empty.
    int range(int min, int maxExclusive);
    float value() { return range(0.0f, 1.0f); }

    // Facade over the live runtime's generator.
    static float Range(float min, float max);
    static int Range(int min, int maxExclusive);

  private:
    std::uint64_t state_ = 0;
};

}  // namespace sc
