#pragma once
// Fixes the game's frame rate at 35 frames per second with vertical sync off, for the whole run
// from its creation, and draws the smoothed frame time and rate as light text on a dark chip at
// the bottom middle of the window. F3 hides or shows the chip; the choice is stored.
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Overlay.h"

namespace game {

class FPSDisplay : public sc::Component {
  public:
    static constexpr int kTargetFrameRate = 35;
    static constexpr float kSmoothing = 0.1f;                  // weight of the newest frame
    static constexpr const char* kShownKey = "ShowFrameRate";  // 1 shown (the default), 0 hidden
    static constexpr const char* kToggleKey = "f3";

    static void Reflect(sc::TypeBuilder<FPSDisplay>& t) { t.field("deltaTime", &FPSDisplay::deltaTime); }

    float smoothedFrameTime() const { return deltaTime; }
    bool shown() const { return shown_; }
    // "25.0 ms (40 fps)" for 0.025 s.
    static std::string label(float frameSeconds);
    // Where the chip goes in a window of w x h pixels (origin top-left), for a label of
    // `fontSize` pixels.
    static sc::ScreenRect chipRect(int w, int h, int fontSize);

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

  private:
    float deltaTime = 0;  // s, smoothed
    bool shown_ = true;
};

}  // namespace game
