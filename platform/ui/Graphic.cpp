/*
 * Looks up the canvas through the object's ancestors on each call, so placement follows a
 * reparented element with no cached pointer to refresh.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace sc {

Canvas* Graphic::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

UiPlacement Graphic::placement() const {
    return UiPlacement::of(transform(), canvas(), size);
}

Color tinted(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace sc
