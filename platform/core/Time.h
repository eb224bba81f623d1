#pragma once
// Game time (scaled, stops at time scale 0), real time, and the fixed physics step.
#include <cstdint>

namespace sc {

struct Clock {
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;       // s: 50 physics steps per game second
    float maximumDeltaTime = 1.0f / 3;  // s: a long stall catches up at most this much game time
    float deltaTime = 0;                // s, scaled; the fixed step inside FixedUpdate
    float unscaledDeltaTime = 0;        // s
    double time = 0;                    // s of game time since start
    double fixedTime = 0;               // s of game time simulated by fixed steps
    double realtime = 0;                // s since start, never scaled
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;
    // Holds on game time taken by whatever covers the game (an ad on screen). While any is
    // taken a frame moves real time only, as a time scale of 0 would, and `timeScale` keeps the
    // value the game gave it. Counted, so holders do not undo each other.
    int gameTimeHolds = 0;

    // The factor game time runs at this frame: the time scale, or 0 while held.
    float effectiveTimeScale() const { return gameTimeHolds > 0 ? 0.0f : timeScale; }
};

// Facade over the live runtime's clock, for game code.
class Time {
  public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float timeScale();
    static void setTimeScale(float scale);
    static double time();
    static double realtimeSinceStartup();
    static std::uint64_t frameCount();
};

}  // namespace sc
