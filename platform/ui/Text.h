#pragma once
// A UI text label. Lines break at '\n'; the text sits in its rectangle as `alignment` says.
// Labels let pointers through by default (raycastTarget off), so a caption never blocks the
// button it sits on.
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"

namespace sc {

class Text : public Graphic {
  public:
    std::string text;
    int fontSize = 14;  // canvas units (the em size)
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;

    Text() {
        color = Color(0.2f, 0.2f, 0.2f);
        size = Vec2(160.0f, 30.0f);
        raycastTarget = false;
    }

    static void Reflect(TypeBuilder<Text>& t) {
        reflectGraphic(t);
        t.field("text", &Text::text)
            .field("fontSize", &Text::fontSize)
            .field("alignment", &Text::alignment)
            .field("bold", &Text::bold);
    }

    void draw(RenderList& list, const UiPlacement& where, const Color& tint,
              TextureLibrary& textures) const override;
};

}  // namespace sc
