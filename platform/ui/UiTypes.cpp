#include "platform/ui/UiTypes.h"

#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"

namespace sc {

void registerUiTypes() {
    // Enumerations and structures first: a field's type is looked up once, when first used.
    registerEnum<TextAnchor>("TextAnchor", {{"UpperLeft", 0},
                                            {"UpperCenter", 1},
                                            {"UpperRight", 2},
                                            {"MiddleLeft", 3},
                                            {"MiddleCenter", 4},
                                            {"MiddleRight", 5},
                                            {"LowerLeft", 6},
                                            {"LowerCenter", 7},
                                            {"LowerRight", 8}});
    registerEnum<FillMethod>("FillMethod", {{"None", 0}, {"Horizontal", 1}, {"Radial360", 2}});
    registerEnum<ScrollbarDirection>(
        "ScrollbarDirection",
        {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});
    registerStruct<ButtonCall>("ButtonCall");

    registerComponent<Canvas>("Canvas");
    registerComponent<Text>("Text");
    registerComponent<Image>("Image");
    registerComponent<Button>("Button");
    registerComponent<Scrollbar>("Scrollbar");
    registerComponent<ScrollRect>("ScrollRect");
    registerComponent<FocusScope>("FocusScope");
}

}  // namespace sc
