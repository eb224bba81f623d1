/*
 * Answers size and scale questions for canvases by building a new CanvasMapping from the current
 * display size on each call, so a resized window needs no update here.
 */
#include "platform/ui/Canvas.h"

#include "platform/display/Display.h"

namespace sc {

namespace {

// An omitted match means a default-constructed CanvasMatch, the rule pointer units follow.
CanvasMapping screenMapping(CanvasMatch match = {}) {
    return CanvasMapping(Display::screenWidth(), Display::screenHeight(), match);
}

}  // namespace

Vec2 Canvas::size() {
    return screenMapping().canvasSize();
}

CanvasMatch Canvas::match() const {
    return {matchWidthOrHeight, screenMatchMode == CanvasScaleMode::Expand};
}

Vec2 Canvas::extent() const {
    return screenMapping(match()).canvasSize();
}

float Canvas::unitScale() const {
    return screenMapping(match()).scale() / screenMapping().scale();
}

}  // namespace sc
