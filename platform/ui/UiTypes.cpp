/*
 * Registers the UI's enumerations, its one structure and its component classes under the names the
 * type registry knows them by. It has to run before anything looks these types up, and the order
 * inside it matters as well.
 */
#include "platform/ui/UiTypes.h"

#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiAnchor.h"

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
    // Each name is tied to a fixed number, so a change to an enumeration has to be made in its
    // table here too.
    registerEnum<FillMethod>("FillMethod", {{"None", 0}, {"Horizontal", 1}, {"Radial360", 2}});
    registerEnum<ScrollbarDirection>(
        "ScrollbarDirection",
        {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});
    registerEnum<CanvasScaleMode>("CanvasScaleMode", {{"MatchWidthOrHeight", 0}, {"Expand", 1}});
    // This grid counts rows from the bottom, while TextAnchor counts from the top: 0 is BottomLeft
    // here but UpperLeft there, so a number can't be carried from one to the other. The three
    // stretching values follow the nine points.
    registerEnum<UiAnchorPoint>("UiAnchorPoint", {{"BottomLeft", 0},
                                                  {"Bottom", 1},
                                                  {"BottomRight", 2},
                                                  {"Left", 3},
                                                  {"Center", 4},
                                                  {"Right", 5},
                                                  {"TopLeft", 6},
                                                  {"Top", 7},
                                                  {"TopRight", 8},
                                                  {"Stretch", 9},
                                                  {"StretchWidth", 10},
                                                  {"StretchHeight", 11}});
    // Comes after the enumerations and ahead of the components, so that a field of this type can
    // be resolved when it is first used.
    registerStruct<ButtonCall>("ButtonCall");

    // UiLayout::build asks the registry for Canvas and lays out no canvas at all when it finds no
    // type for it, which leaves nothing to draw or hit.
    registerComponent<Canvas>("Canvas");
    registerComponent<Text>("Text");
    registerComponent<Image>("Image");
    registerComponent<Button>("Button");
    registerComponent<Scrollbar>("Scrollbar");
    registerComponent<Slider>("Slider");
    registerComponent<ScrollRect>("ScrollRect");
    registerComponent<FocusScope>("FocusScope");
    registerComponent<UiAnchor>("UiAnchor");
    registerComponent<CanvasGroup>("CanvasGroup");
}

}  // namespace sc
