#pragma once
// The keyboard and pad focus of the UI module. Once a frame it finds the front FocusScope, lists
// the buttons in it that can take the focus (on, enabled, interactable, drawn), keeps the focus
// on one of them and moves it as FocusInput says. Return, Space or pad A press the focused button
// as a pointer would (OnPointerDown on the key's press, OnPointerUp and OnPointerClick on its
// release), with pointer id PointerEvent::kFocusPointer. The focus hides while the pointer is the
// last device used; the first key or pad press after that only shows it again.
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/FocusGeometry.h"
#include "platform/ui/FocusInput.h"

namespace sc {

class Button;
class FocusScope;
class Runtime;
class UiLayout;

class FocusNavigator {
  public:
    // The scope that holds the focus now, or null when none is on.
    static FocusScope* frontScope(Runtime& runtime);

    // `front` from frontScope, `layout` built from the scene as it is now; realDt in seconds.
    void update(FocusScope* front, const UiLayout& layout, float realDt);

    // A scope's object was switched on or off.
    void opened(FocusScope& scope);
    void closed(FocusScope& scope);
    // Gives the focus to `button` on the next update if it can take it then.
    void select(Button& button);

    // The focused button (also while hidden); null when no scope is on or none can take it.
    Button* focused() const;
    // The focus is drawn: there is one and the keyboard or pad was used last.
    bool shown() const;

  private:
    const FocusCandidate* candidate(const Button* button) const;
    const FocusCandidate* at(int index) const;  // null for -1
    void take(const FocusCandidate& c);
    void gather(FocusScope& front, const UiLayout& layout);
    void settle(FocusScope& front);
    void move(FocusDirection direction);
    void cycle(int step);
    void keepInView() const;
    void press();
    void release();

    FocusInput input_;
    std::vector<FocusCandidate> candidates_;    // of the front scope, this frame
    std::vector<Ref<FocusScope>> openedSince_;  // switched on since the focus last settled in them
    Ref<Button> focused_;
    Ref<FocusScope> focusScope_;      // the scope the focus last settled in
    Ref<Button> restore_;             // where the focus goes back to: the opener of a scope that closed
    Ref<Button> wanted_;              // asked for by game code
    Ref<Button> pressed_;             // held down by a press key
    std::optional<Vec2> lastCenter_;  // of the focused button, for when it can take the focus no more
    bool shown_ = false;
};

}  // namespace sc
