#pragma once
// Drives the ad service from the frame: once a frame, after Update and the scheduled calls, it
// moves the provider on by the frame's real (unscaled) time and raises the service's events, so
// ads play and report while the game is paused.
#include "platform/core/Subsystem.h"

namespace sc {

class AdSystem : public Subsystem {
  public:
    void animate(Runtime& runtime, float dt) override;
};

}  // namespace sc
