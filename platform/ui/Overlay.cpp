/*
 * Gathers labels into reused slots: the static entry finds the live runtime's UiSystem and passes
 * the label to its overlay.
 */
#include "platform/ui/Overlay.h"

#include "platform/core/Runtime.h"
#include "platform/ui/UiSystem.h"

namespace sc {

void Overlay::Label(const ScreenRect& rect, std::string_view text, int fontSize, const Color& color,
                    TextAnchor alignment, const Color& background) {
    if (!Runtime::exists()) return;
    if (UiSystem* ui = Runtime::current().subsystem<UiSystem>())
        ui->overlay().add(rect, text, fontSize, color, alignment, background);
}

void Overlay::add(const ScreenRect& rect, std::string_view text, int fontSize, const Color& color,
                  TextAnchor alignment, const Color& background) {
    // Storage grows only when the kept slots are used up; a reused slot still holds an old label,
    // so each field must be assigned below.
    if (count_ == labels_.size()) labels_.emplace_back();
    OverlayLabel& label = labels_[count_++];
    label.rect = rect;
    label.text.assign(text);
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = alignment;
    label.background = background;
}

}  // namespace sc
