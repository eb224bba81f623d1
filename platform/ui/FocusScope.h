#pragma once
// Marks a page or popup for the keyboard and pad focus. While its object is on, the buttons
// below it take part in focus navigation; of all scopes that are on, the one drawn in front
// (highest canvas sortingOrder, then last in hierarchy order) holds the focus alone, so a popup is
// modal for it. Switched on, it remembers the button that had the focus and gives the focus to
// firstSelected (or, with none that can take it, its first button in reading order); switched
// off, it hands the focus back to the button it remembered, if that lies in a scope that stayed
// open under it (a page swapped for another starts on its main button). With no scope on there
// is no focus.
#include "platform/core/Component.h"

namespace sc {

class Button;

class FocusScope : public Component {
  public:
    Ref<Button> firstSelected;  // the page's main button

    static void Reflect(TypeBuilder<FocusScope>& t) { t.field("firstSelected", &FocusScope::firstSelected); }

    // The button that had the focus when this scope was switched on.
    Button* opener() const;
    void setOpener(Button* button);

    void OnEnable() override;
    void OnDisable() override;

  private:
    Ref<Button> opener_;
};

}  // namespace sc
