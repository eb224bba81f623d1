#pragma once
// Drives the ad service from the frame and puts the ad screen over the game while an ad shows.
// Once a frame, after Update and the scheduled calls, it moves the provider on by the frame's
// real (unscaled) time and raises the service's events, so ads play and report while the game
// is paused. While an ad is on screen it shows AdScreen, holds game time (Clock::gameTimeHolds),
// lowers the sound to kDuckedGain of what it was and captures the keys and the pad
// (InputSystem::capture), so the game and the screen that asked for the ad take no input; it
// hands the devices' keys to the screen, from the frame after it went up. All of it is given back
// in the frame the ad closes.
#include <cstdint>

#include "platform/core/Object.h"
#include "platform/core/Subsystem.h"

namespace sc {

class AdScreen;

class AdSystem : public Subsystem {
  public:
    static constexpr float kDuckedGain = 0.2f;  // of the master gain before the ad

    // Registers the ad screen's types (registerAdTypes).
    AdSystem();
    ~AdSystem() override;
    AdSystem(const AdSystem&) = delete;
    AdSystem& operator=(const AdSystem&) = delete;

    void animate(Runtime& runtime, float dt) override;

    bool covering() const { return covering_; }

  private:
    void cover(Runtime& runtime);
    void uncover(Runtime& runtime);
    AdScreen& screen(Runtime& runtime);

    Ref<AdScreen> screen_;
    bool covering_ = false;
    std::uint64_t coveredAt_ = 0;  // the frame the screen went up
    float gainBefore_ = 1.0f;
};

}  // namespace sc
