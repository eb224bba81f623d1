/*
 * Flattens the live canvases into one list of graphics in drawing order, which hit then reads from
 * the end to find the topmost one under a point. build sorts the canvases and starts addTree at
 * each, and the recursion hands the clip index and the running alpha down to the children. The
 * entries hold pointers to graphics, buttons and clips, and the next build clears and refills
 * them, so a pointer returned by hit must not be kept across a build.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>

#include "platform/core/Runtime.h"
#include "platform/core/StableSort.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"

namespace sc {

namespace {

bool visible(const SceneObject& object) {
    return !object.isDestroying() && object.activeSelf();
}

}  // namespace

// The mask is cached under the class's TypeInfo and survives build; a class that is none of the
// five kinds stores 0, so it isn't cast again either.
std::uint8_t UiLayout::kindOf(Component& component) {
    const auto [it, added] = kinds_.try_emplace(&component.type(), 0);
    if (added) {
        if (dynamic_cast<Graphic*>(&component)) it->second |= kGraphic;
        if (dynamic_cast<Canvas*>(&component)) it->second |= kCanvas;
        if (dynamic_cast<ScrollRect*>(&component)) it->second |= kScrollRect;
        if (dynamic_cast<Button*>(&component)) it->second |= kButton;
        if (dynamic_cast<CanvasGroup*>(&component)) it->second |= kGroup;
    }
    return it->second;
}

void UiLayout::build(Runtime& runtime) {
    canvases_.clear();
    entries_.clear();
    clips_.clear();
    // Live canvases from the runtime's class index, already in hierarchy order.
    if (const TypeInfo* type = Registry::find<Canvas>()) {
        for (Component* c : runtime.componentsOfClass(*type)) {
            if (!c->isActiveAndEnabled()) continue;
            auto* canvas = static_cast<Canvas*>(c);
            canvases_.emplace_back(canvas->sortingOrder, canvas);
        }
    }
    // Stability keeps hierarchy order among equals: canvases A, B, C with orders 1, 0, 1 come out
    // as B, A, C.
    stableSort(canvases_.begin(), canvases_.end(),
               [](const auto& a, const auto& b) { return a.first < b.first; });
    // Runs parallel to entries_: addTree pushes to both together, so index i means the same
    // graphic in each.
    clipIndex_.clear();
    for (const auto& [order, canvas] : canvases_)
        addTree(canvas->gameObject(), *canvas, true, -1, 1.0f);
    // Pointers into clips_ only now that it has stopped growing.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        entries_[i].clip = clipIndex_[i] >= 0 ? &clips_[static_cast<std::size_t>(clipIndex_[i])] : nullptr;
}

void UiLayout::addTree(SceneObject& object, Canvas& canvas, bool isRoot, int clip, float alpha) {
    if (!visible(object)) return;
    // One look at each component: its kind, and the object's first canvas, button and scroll
    // strip (not being destroyed), as GetComponent would find them.
    const std::size_t count = object.componentCount();
    kindScratch_.resize(count);
    const Component* innerCanvas = nullptr;
    Button* button = nullptr;
    bool scrolls = false;
    for (std::size_t i = 0; i < count; ++i) {
        Component& c = object.componentAt(i);
        const std::uint8_t kind = c.isDestroying() ? 0 : kindOf(c);
        kindScratch_[i] = kind;
        if ((kind & kCanvas) && !innerCanvas) innerCanvas = &c;
        if ((kind & kButton) && !button) button = static_cast<Button*>(&c);
        scrolls = scrolls || (kind & kScrollRect);
        // Groups multiply, so 0.5 inside 0.5 gives 0.25. Doing this in the first pass makes a
        // group count even when it comes after the graphic in the component list.
        if ((kind & kGroup) && c.enabled())
            alpha *= std::clamp(static_cast<CanvasGroup&>(c).alpha, 0.0f, 1.0f);
    }
    // isRoot keeps a canvas from rejecting its own object. A disabled inner canvas doesn't stop
    // the walk, so its graphics join the outer canvas.
    if (!isRoot && innerCanvas && innerCanvas->enabled()) return;  // drawn as its own canvas
    int childClip = clip;
    for (std::size_t i = 0; i < count; ++i) {
        Component& c = object.componentAt(i);
        if (!(kindScratch_[i] & kGraphic) || !c.enabled()) continue;
        auto& graphic = static_cast<Graphic&>(c);
        const UiPlacement placement = UiPlacement::of(object.transform(), &canvas, graphic.size);
        entries_.push_back({&graphic, &canvas, placement, nullptr, button, alpha});
        clipIndex_.push_back(clip);
        // What lies below a scroll strip is hit only inside the strip's window.
        if (childClip == clip && scrolls) {
            // The strip's own graphic keeps the outer clip; only its children get this one. Once
            // childClip differs from clip, further graphics on the object open no second window.
            clips_.push_back(placement);
            childClip = static_cast<int>(clips_.size()) - 1;
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i)
        addTree(object.childAt(i), canvas, false, childClip, alpha);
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
