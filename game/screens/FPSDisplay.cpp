/*
 * Smooths the unscaled frame time in Update and draws it in LateUpdate as one overlay label per
 * frame, with label making the words and chipRect the box. Awake sets the frame pacing and reads
 * the stored visibility first.
 */
#include "game/screens/FPSDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Time.h"
#include "platform/display/Display.h"
#include "platform/input/Input.h"
#include "platform/storage/Prefs.h"

namespace game {

namespace {

const sc::Color kText(0.93f, 0.96f, 1.0f, 1.0f);
const sc::Color kChip(0.04f, 0.05f, 0.08f, 0.78f);

}  // namespace

std::string FPSDisplay::label(float frameSeconds) {
    const double ms = static_cast<double>(frameSeconds) * 1000.0;
    // A frame time of 0, as before the first Update, divides to infinity here; the test below then
    // prints a fixed word instead of the C library's own spelling.
    const double fps = 1.0 / static_cast<double>(frameSeconds);
    char text[64];
    if (std::isfinite(fps))
        std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", ms, fps);
    else
        std::snprintf(text, sizeof text, "%.1f ms (Infinity fps)", ms);
    return text;
}

// A 1280 x 720 window with font 18 gives width 180, height 25.2 and margin 7, so the box starts at
// x 550, y 687.8.
sc::ScreenRect FPSDisplay::chipRect(int w, int h, int fontSize) {
    // Wide enough for "1000.0 ms (1000 fps)" at its font size; a longer label is set smaller.
    const float font = static_cast<float>(fontSize);
    const float width = std::min(font * 10.0f, static_cast<float>(w));
    const float height = font * 1.4f;
    const float margin = static_cast<float>(h / 100);
    return {(static_cast<float>(w) - width) * 0.5f, static_cast<float>(h) - margin - height, width, height};
}

void FPSDisplay::Awake() {
    sc::Display::setVSyncCount(0);
    sc::Display::setTargetFrameRate(kTargetFrameRate);
    shown_ = sc::Prefs::GetInt(kShownKey, 1) != 0;
}

void FPSDisplay::Update() {
    // Moves a tenth of the way to the newest frame: from 0, steady 0.030 s frames read 0.003, then
    // 0.0057.
    deltaTime += (sc::Time::unscaledDeltaTime() - deltaTime) * kSmoothing;
    if (sc::Input::GetKeyDown(kToggleKey)) {
        shown_ = !shown_;
        sc::Prefs::SetInt(kShownKey, shown_ ? 1 : 0);
    }
}

void FPSDisplay::LateUpdate() {
    if (!shown_) return;
    const int w = sc::Display::screenWidth();
    const int h = sc::Display::screenHeight();
    const int fontSize = h * 2 / 80;
    sc::Overlay::Label(chipRect(w, h, fontSize), label(deltaTime), fontSize, kText,
                       sc::TextAnchor::MiddleCenter, kChip);
}

}  // namespace game
