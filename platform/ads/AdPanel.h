#pragma once
// What the player sees while an ad plays, as plain data for the UI renderer to draw. The panel
// covers the whole canvas (1920 x 1080 canvas units, origin bottom-left) and swallows every
// pointer press while it is visible.
//
// Drawing it: a full-screen backdrop, `title` at the top, the countdown (`secondsLeft`, shown
// rounded up to whole seconds) while it runs, then a close button in `closeButton` once
// `closable`. A rewarded video also offers a skip button in `skipButton` while `skippable`:
// skipping closes the video early and pays nothing.
#include <string_view>

#include "platform/core/Math.h"

namespace sc {

enum class AdKind { Interstitial, Rewarded };

// An axis-aligned rectangle in canvas units.
struct AdRect {
    Vec2 min{0, 0};  // bottom-left corner
    Vec2 size{0, 0};
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
};

struct AdPanel {
    static constexpr float kCanvasWidth = 1920;
    static constexpr float kCanvasHeight = 1080;
    static constexpr std::string_view kTitle = "Advertisement";

    bool visible = false;
    AdKind kind = AdKind::Interstitial;
    std::string_view title = kTitle;
    float duration = 0;     // s the countdown started from
    float secondsLeft = 0;  // s until the ad can be closed; 0 once it can
    bool closable = false;
    AdRect closeButton;  // top-right corner; only clickable while closable
    bool skippable = false;
    AdRect skipButton;  // bottom-right corner; only clickable while skippable
};

}  // namespace sc
