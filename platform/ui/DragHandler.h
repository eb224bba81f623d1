#pragma once
// A UI component that follows a pointer dragged over it (or over the objects below it): the
// scroll strip and the scrollbar. A drag begins once the pointer has moved UiSystem's drag
// threshold away from where it went down; a press that became a drag clicks nothing.
#include "platform/ui/PointerEvent.h"

namespace sc {

class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnEndDrag(const PointerEvent&) {}
};

}  // namespace sc
