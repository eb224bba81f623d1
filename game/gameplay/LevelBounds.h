#pragma once
// The extent of a level's track, and the rule for a truck that has left it for good: one that
// fell off an end or through a gap without a fall sensor would otherwise fall for ever.
#include <optional>

#include "platform/core/Math.h"
#include "platform/physics2d/Bounds2D.h"

namespace sc {
class Runtime;
}

namespace game {

class LevelBounds {
  public:
    static constexpr float kBelowMargin = 15;  // world units under the lowest track
    static constexpr float kSideMargin = 25;   // world units beyond either end of the track

    // The box around every collider tagged "Path" of the loaded level, hidden pieces included,
    // switched-off levels of the theme left out; none when the scene has no track.
    static std::optional<LevelBounds> ofTrack(const sc::Runtime& runtime);

    // Below the track or beyond one of its ends by more than the margins. Above it is never out:
    // what goes up comes down.
    bool outside(sc::Vec2 position) const;

    sc::Bounds2D track;
};

}  // namespace game
