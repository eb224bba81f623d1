#pragma once
// Immediate-mode labels drawn over everything for the current frame only (the frame-rate
// display): call Overlay::Label every frame the label should show. Rectangles and font sizes
// are in screen pixels with the origin at the top-left, as Display's screen size gives them.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/TextAnchor.h"

namespace sc {

struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;  // pixels, origin top-left, y down
};

struct OverlayLabel {
    ScreenRect rect;
    std::string text;
    int fontSize = 14;  // pixels
    Color color = Color::white();
    TextAnchor alignment = TextAnchor::UpperLeft;
    Color background{0, 0, 0, 0};  // a rounded chip filling `rect` under the text; clear: none
};

class Overlay {
  public:
    // Goes to the live runtime's UiSystem; dropped when there is none.
    static void Label(const ScreenRect& rect, std::string_view text, int fontSize, const Color& color,
                      TextAnchor alignment = TextAnchor::UpperLeft, const Color& background = {0, 0, 0, 0});

    void add(const ScreenRect& rect, std::string_view text, int fontSize, const Color& color,
             TextAnchor alignment, const Color& background = {0, 0, 0, 0});
    std::span<const OverlayLabel> labels() const { return {labels_.data(), count_}; }
    // Keeps the storage for the next frame.
    void clear() { count_ = 0; }

  private:
    std::vector<OverlayLabel> labels_;  // the first count_ are this frame's; the rest keep their storage
    std::size_t count_ = 0;
};

}  // namespace sc
