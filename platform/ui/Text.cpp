/*
 * Queues one text item for a label that isn't empty, scaling its font by the placement's unit and
 * splitting the alignment by axis.
 */
#include "platform/ui/Text.h"

namespace sc {

void Text::draw(RenderList& list, const UiPlacement& where, const Color& tint, TextureLibrary&) const {
    if (text.empty()) return;
    UiText& item =
        list.addText(where.rect(), text, static_cast<float>(fontSize) * where.unit, tinted(color, tint));
    item.bold = bold;
    item.alignH = horizontalOf(alignment);
    item.alignV = verticalOf(alignment);
    item.rotation = where.rotation;
}

}  // namespace sc
