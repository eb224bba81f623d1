#pragma once
// The UI of the live scene in drawing order: canvases by sortingOrder (then hierarchy order),
// and within a canvas its objects depth-first, parents before children, siblings in order, so
// moving an element under another parent changes only where it falls in that order. A canvas
// below another canvas is drawn as a canvas of its own. Hit tests take the topmost element;
// elements below a ScrollRect are hit and drawn only inside the strip's own rectangle. Placements
// are in the pointers' canvas units, each canvas's match rule and anchors applied.
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/UiPlacement.h"

namespace sc {

class Runtime;
class SceneObject;
class Component;
class Canvas;
class Graphic;
class Button;
class TypeInfo;

struct UiEntry {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    UiPlacement placement;
    const UiPlacement* clip = nullptr;  // the window of the scroll strip it lies in, if any
    Button* button = nullptr;           // the object's Button (it tints the graphic), if any
    float alpha = 1.0f;                 // the product of the CanvasGroups at and above it
};

class UiLayout {
  public:
    void build(Runtime& runtime);
    const std::vector<UiEntry>& entries() const { return entries_; }
    // The topmost entry with raycastTarget on that holds `point` (canvas units); null if none.
    const UiEntry* hit(const Vec2& point) const;

  private:
    enum Kind : std::uint8_t { kGraphic = 1, kCanvas = 2, kScrollRect = 4, kButton = 8, kGroup = 16 };
    // What a component is to the layout, by class, asked of the first of each class only.
    std::uint8_t kindOf(Component& component);
    void addTree(SceneObject& object, Canvas& canvas, bool isRoot, int clip, float alpha);

    std::unordered_map<const TypeInfo*, std::uint8_t> kinds_;
    std::vector<std::uint8_t> kindScratch_;  // per component of the object addTree is at
    std::vector<std::pair<int, Canvas*>> canvases_;
    std::vector<UiEntry> entries_;
    std::vector<UiPlacement> clips_;  // one per scroll strip; entries point into it once built
    std::vector<int> clipIndex_;      // per entry while building: its index in clips_, or -1
};

}  // namespace sc
