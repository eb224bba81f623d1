#pragma once
// One recorded run of a level: the truck's pose (body and both wheels) sampled against the level
// clock, and what the run was played on (level, truck, game version, content fingerprint). It
// packs itself into a few bytes a sample for the ghost file and gives the pose at any clock time.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace game {

struct GhostPart {
    sc::Vec3 position{0.0f};  // world units
    float angle = 0;          // degrees about z, counter-clockwise
};

// Body, back wheel, front wheel.
struct GhostPose {
    static constexpr std::size_t kBody = 0, kBackWheel = 1, kFrontWheel = 2;
    std::array<GhostPart, 3> parts;
};

struct GhostSample {
    float time = 0;  // s on the level clock (time used since the start)
    GhostPose pose;
};

class GhostTrack {
  public:
    int level = 0;  // 1..10
    int truck = 0;  // 0..4
    std::string version;
    std::uint64_t contentHash = 0;
    float timeUsed = 0;                // s from start to destination
    std::vector<GhostSample> samples;  // times strictly increasing

    // Stored steps: positions to 0.05 mm, angles to 0.001°, times to 1 µs; each value is kept as
    // the difference to the sample before, so a sample of a smooth run takes a few bytes.
    static constexpr double kPositionStep = 0.00005;  // world units
    static constexpr double kAngleStep = 0.001;       // degrees
    static constexpr double kTimeStep = 0.000001;     // s

    std::string encode() const;
    // The track, or nothing with `why` saying what is wrong (not a ghost, damaged, cut short).
    static std::optional<GhostTrack> decode(std::string_view bytes, std::string& why);

    // The pose at `time`, between the two samples around it; the first or last pose outside the
    // run. `cursor` remembers where the last call found its samples, so a replay moving forward
    // costs nothing to search; any value is safe.
    GhostPose poseAt(float time, std::size_t& cursor) const;
};

}  // namespace game
