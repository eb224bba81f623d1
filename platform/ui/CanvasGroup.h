#pragma once
// Fades a part of the UI as one: every Graphic at and below its object is drawn with its alpha
// multiplied by `alpha` (groups inside groups multiply). At alpha 0 nothing of it is drawn, but
// it still takes pointer presses as before, so a faded control answers the first tap on it.
#include "platform/core/Component.h"

namespace sc {

class CanvasGroup : public Component {
  public:
    float alpha = 1.0f;  // 0..1

    static void Reflect(TypeBuilder<CanvasGroup>& t) { t.field("alpha", &CanvasGroup::alpha); }
};

}  // namespace sc
