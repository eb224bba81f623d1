#pragma once
// Where text sits in its rectangle, and the same for the immediate-mode overlay labels.
#include "platform/render/RenderList.h"

namespace sc {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

inline TextAlignH horizontalOf(TextAnchor a) {
    switch (static_cast<int>(a) % 3) {
        case 0:
            return TextAlignH::Left;
        case 1:
            return TextAlignH::Center;
        default:
            return TextAlignH::Right;
    }
}

inline TextAlignV verticalOf(TextAnchor a) {
    switch (static_cast<int>(a) / 3) {
        case 0:
            return TextAlignV::Top;
        case 1:
            return TextAlignV::Middle;
        default:
            return TextAlignV::Bottom;
    }
}

}  // namespace sc
