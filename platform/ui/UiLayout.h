#pragma once
// The UI of the live scene in drawing order: canvases by sortingOrder (then hierarchy order),
// and within a canvas its objects depth-first, parents before children, siblings in order, so
// moving an element under another parent changes only where it falls in that order. A canvas
// below another canvas is drawn as a canvas of its own. Hit tests take the topmost element.
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/UiPlacement.h"

namespace sc {

class Runtime;
class SceneObject;
class Canvas;
class Graphic;

struct UiEntry {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    UiPlacement placement;
};

class UiLayout {
  public:
    void build(Runtime& runtime);
    const std::vector<UiEntry>& entries() const { return entries_; }
    // The topmost entry with raycastTarget on that holds `point` (canvas units); null if none.
    const UiEntry* hit(const Vec2& point) const;

  private:
    void findCanvases(SceneObject& object);
    void addTree(SceneObject& object, Canvas& canvas, bool isRoot);

    std::vector<std::pair<int, Canvas*>> canvases_;
    std::vector<UiEntry> entries_;
};

}  // namespace sc
