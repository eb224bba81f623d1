/*
 * Converts between an object's transform and the pointers' canvas units, in both directions. of
 * and canvasPosition go from world space through the canvas's local space, add the anchor's effect
 * and multiply by unitScale; shiftOnCanvas divides by it to go back.
 */
#include "platform/ui/UiPlacement.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiAnchor.h"

namespace sc {

bool UiPlacement::contains(const Vec2& point) const {
    Vec2 d = point - center;
    if (rotation != 0.0f) {
        // Turning the point back by the element's angle lets the test below treat the rectangle as
        // upright.
        const float a = glm::radians(-rotation);
        d = Vec2(d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a));
    }
    return std::fabs(d.x) <= size.x * 0.5f && std::fabs(d.y) <= size.y * 0.5f;
}

UiPlacement UiPlacement::of(const Transform& transform, const Canvas* canvas, const Vec2& size) {
    UiPlacement p;
    Vec3 scale = transform.lossyScale();
    Quat rotation = transform.rotation();
    Vec2 growth(0.0f);
    if (canvas) {
        const Transform& root = canvas->transform();
        p.unit = canvas->unitScale();
        p.center = canvasPosition(transform, canvas);
        // Takes the canvas's own scale out: world scale 3 on a canvas of scale 2 leaves 1.5. The
        // floor avoids dividing by zero when the canvas is scaled to nothing.
        scale /= glm::max(glm::abs(root.lossyScale()), Vec3(1e-6f));
        rotation = glm::inverse(root.rotation()) * rotation;
        growth = anchorGrowth(transform, *canvas);
    } else {
        p.center = Vec2(transform.position());
    }
    p.size = (size * Vec2(std::fabs(scale.x), std::fabs(scale.y)) + growth) * p.unit;
    const float turn = eulerFromQuat(rotation).z;
    // Brings the angle to at most half a turn either way: 350 becomes -10.
    p.rotation = turn > 180.0f ? turn - 360.0f : turn;
    if (std::fabs(p.rotation) < 1e-3f) p.rotation = 0.0f;
    return p;
}

Vec2 canvasPosition(const Transform& transform, const Canvas* canvas) {
    if (!canvas) return Vec2(transform.position());
    const Vec2 local(canvas->transform().InverseTransformPoint(transform.position()));
    return (local + anchorShift(transform, *canvas)) * canvas->unitScale();
}

void shiftOnCanvas(Transform& transform, const Canvas* canvas, const Vec2& delta) {
    if (!canvas) {
        transform.setPosition(transform.position() + Vec3(delta, 0.0f));
        return;
    }
    const Transform& root = canvas->transform();
    const Vec3 here = root.InverseTransformPoint(transform.position());
    // With a unitScale of 2, a delta of 10 moves the object 5 units in the canvas's local space.
    transform.setPosition(root.TransformPoint(here + Vec3(delta / canvas->unitScale(), 0.0f)));
}

}  // namespace sc
