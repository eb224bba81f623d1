#include "platform/ui/UiLayout.h"

#include <algorithm>

#include "platform/core/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace sc {

namespace {

bool visible(const SceneObject& object) {
    return !object.isDestroying() && object.activeSelf();
}

Canvas* liveCanvas(const SceneObject& object) {
    Canvas* canvas = object.GetComponent<Canvas>();
    return canvas && canvas->enabled() ? canvas : nullptr;
}

}  // namespace

void UiLayout::build(Runtime& runtime) {
    canvases_.clear();
    entries_.clear();
    for (std::size_t i = 0; i < runtime.rootCount(); ++i)
        findCanvases(runtime.rootAt(i));
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [order, canvas] : canvases_)
        addTree(canvas->gameObject(), *canvas, true);
}

void UiLayout::findCanvases(SceneObject& object) {
    if (!visible(object)) return;
    if (Canvas* canvas = liveCanvas(object)) canvases_.emplace_back(canvas->sortingOrder, canvas);
    for (std::size_t i = 0; i < object.childCount(); ++i)
        findCanvases(object.childAt(i));
}

void UiLayout::addTree(SceneObject& object, Canvas& canvas, bool isRoot) {
    if (!visible(object)) return;
    if (!isRoot && liveCanvas(object)) return;  // drawn as its own canvas
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        auto* graphic = dynamic_cast<Graphic*>(&object.componentAt(i));
        if (!graphic || graphic->isDestroying() || !graphic->enabled()) continue;
        entries_.push_back({graphic, &canvas, UiPlacement::of(object.transform(), &canvas, graphic->size)});
    }
    for (std::size_t i = 0; i < object.childCount(); ++i)
        addTree(object.childAt(i), canvas, false);
}

const UiEntry* UiLayout::hit(const Vec2& point) const {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (it->graphic->raycastTarget && it->placement.contains(point)) return &*it;
    }
    return nullptr;
}

}  // namespace sc
