#pragma once
// Fixes the game's frame rate at 35 frames per second with vertical sync off, for the whole run
// from its creation, and draws the smoothed frame time and rate in the top-left corner.
#include <string>

#include "platform/core/Component.h"

namespace game {

class FPSDisplay : public sc::Component {
  public:
    static constexpr int kTargetFrameRate = 35;
    static constexpr float kSmoothing = 0.1f;  // weight of the newest frame

    static void Reflect(sc::TypeBuilder<FPSDisplay>& t) { t.field("deltaTime", &FPSDisplay::deltaTime); }

    float smoothedFrameTime() const { return deltaTime; }
    // "25.0 ms (40 fps)" for 0.025 s.
    static std::string label(float frameSeconds);

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

  private:
    float deltaTime = 0;  // s, smoothed
};

}  // namespace game
