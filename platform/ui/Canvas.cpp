#include "platform/ui/Canvas.h"

#include "platform/display/Display.h"
#include "platform/input/CanvasMapping.h"

namespace sc {

Vec2 Canvas::size() {
    return CanvasMapping(Display::screenWidth(), Display::screenHeight()).canvasSize();
}

}  // namespace sc
