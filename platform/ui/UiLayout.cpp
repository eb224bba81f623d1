#include "platform/ui/UiLayout.h"

#include <algorithm>

#include "platform/core/Runtime.h"
#include "platform/core/StableSort.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"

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
    clips_.clear();
    for (std::size_t i = 0; i < runtime.rootCount(); ++i)
        findCanvases(runtime.rootAt(i));
    stableSort(canvases_.begin(), canvases_.end(),
               [](const auto& a, const auto& b) { return a.first < b.first; });
    clipIndex_.clear();
    for (const auto& [order, canvas] : canvases_)
        addTree(canvas->gameObject(), *canvas, true, -1);
    // Pointers into clips_ only now that it has stopped growing.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        entries_[i].clip = clipIndex_[i] >= 0 ? &clips_[static_cast<std::size_t>(clipIndex_[i])] : nullptr;
}

void UiLayout::findCanvases(SceneObject& object) {
    if (!visible(object)) return;
    if (Canvas* canvas = liveCanvas(object)) canvases_.emplace_back(canvas->sortingOrder, canvas);
    for (std::size_t i = 0; i < object.childCount(); ++i)
        findCanvases(object.childAt(i));
}

void UiLayout::addTree(SceneObject& object, Canvas& canvas, bool isRoot, int clip) {
    if (!visible(object)) return;
    if (!isRoot && liveCanvas(object)) return;  // drawn as its own canvas
    int childClip = clip;
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component& c = object.componentAt(i);
        if (c.isDestroying() || !c.enabled()) continue;
        auto* graphic = dynamic_cast<Graphic*>(&c);
        if (!graphic) continue;
        const UiPlacement placement = UiPlacement::of(object.transform(), &canvas, graphic->size);
        entries_.push_back({graphic, &canvas, placement, nullptr});
        clipIndex_.push_back(clip);
        // What lies below a scroll strip is hit only inside the strip's window.
        if (childClip == clip && object.GetComponent<ScrollRect>()) {
            clips_.push_back(placement);
            childClip = static_cast<int>(clips_.size()) - 1;
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i)
        addTree(object.childAt(i), canvas, false, childClip);
}

const UiEntry* UiLayout::hit(const Vec2& point) const {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (!it->graphic->raycastTarget || !it->placement.contains(point)) continue;
        if (it->clip && !it->clip->contains(point)) continue;
        return &*it;
    }
    return nullptr;
}

}  // namespace sc
