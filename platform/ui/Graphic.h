#pragma once
// Base of the visible UI elements (Text, Image): a rectangle of `size` canvas units centred on
// its object, a colour, and whether pointers can hit it. Not a scene type of its own.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UiPlacement.h"

namespace sc {

class Canvas;
class TextureLibrary;
struct RenderList;

class Graphic : public Component {
  public:
    Vec2 size{100.0f, 100.0f};  // canvas units, before the object's scale
    Color color = Color::white();
    bool raycastTarget = true;  // pointers hit it (and what lies beneath does not)

    template <class T>
    static void reflectGraphic(TypeBuilder<T>& t) {
        t.field("size", &Graphic::size)
            .field("color", &Graphic::color)
            .field("raycastTarget", &Graphic::raycastTarget);
    }

    // The nearest Canvas at or above this object; null outside any canvas.
    Canvas* canvas() const;
    UiPlacement placement() const;

    // Adds this element to the frame at `where`, its colour multiplied by `tint`.
    virtual void draw(RenderList& list, const UiPlacement& where, const Color& tint,
                      TextureLibrary& textures) const = 0;
};

// Component-wise product: a colour tinted by another.
Color tinted(const Color& a, const Color& b);

}  // namespace sc
