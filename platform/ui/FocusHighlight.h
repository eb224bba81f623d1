#pragma once
// The look of the focused button: a bright frame around its placement, drawn over it.
#include "platform/core/Math.h"

namespace sc {

struct RenderList;
struct UiPlacement;

namespace focus_highlight {

inline constexpr float kGap = 6.0f;                 // canvas units between the button's edge and the frame
inline constexpr float kThickness = 7.0f;           // canvas units
inline constexpr float kReach = kGap + kThickness;  // how far the frame reaches past the button
inline constexpr Color kColor{1.0f, 0.88f, 0.29f, 1.0f};

// Adds the four sides of the frame around `around` (turned with it).
void addFrame(RenderList& list, const UiPlacement& around);

}  // namespace focus_highlight

}  // namespace sc
