#include "game/screens/FPSDisplay.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Time.h"
#include "platform/display/Display.h"
#include "platform/ui/Overlay.h"

namespace game {

std::string FPSDisplay::label(float frameSeconds) {
    const double ms = static_cast<double>(frameSeconds) * 1000.0;
    const double fps = 1.0 / static_cast<double>(frameSeconds);
    char text[64];
    if (std::isfinite(fps))
        std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", ms, fps);
    else
        std::snprintf(text, sizeof text, "%.1f ms (Infinity fps)", ms);
    return text;
}

void FPSDisplay::Awake() {
    sc::Display::setVSyncCount(0);
    sc::Display::setTargetFrameRate(kTargetFrameRate);
}

void FPSDisplay::Update() {
    deltaTime += (sc::Time::unscaledDeltaTime() - deltaTime) * kSmoothing;
}

void FPSDisplay::LateUpdate() {
    const int w = sc::Display::screenWidth();
    const int h = sc::Display::screenHeight();
    const sc::ScreenRect rect{0, 0, static_cast<float>(w), static_cast<float>(h * 2 / 100)};
    sc::Overlay::Label(rect, label(deltaTime), h * 2 / 80, sc::Color(0, 0, 0.5f, 1),
                       sc::TextAnchor::UpperLeft);
}

}  // namespace game
