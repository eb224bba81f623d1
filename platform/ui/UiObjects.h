#pragma once
// Small questions and errands about UI objects: whether one can get events, whether it lies
// below another, and sending a pointer hook to its components (for mouse, touch, timeline and
// focus presses alike).
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace sc {

inline bool reachableUiObject(const SceneObject* object) {
    return object && !object->isDestroying() && object->activeInHierarchy();
}

inline bool isBelow(const SceneObject& object, const SceneObject& ancestor) {
    for (const SceneObject* o = &object; o; o = o->parent()) {
        if (o == &ancestor) return true;
    }
    return false;
}

// Runs `f` on every enabled component of `object`, by index, so a callback may add or destroy.
template <class F>
void forEachUiComponent(SceneObject* object, F&& f) {
    for (std::size_t i = 0; reachableUiObject(object) && i < object->componentCount(); ++i) {
        Component& c = object->componentAt(i);
        if (!c.isDestroying() && c.isActiveAndEnabled()) f(c);
    }
}

}  // namespace sc
