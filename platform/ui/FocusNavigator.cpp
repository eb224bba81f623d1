/*
 * Runs the focus in a fixed order each frame: gather lists the usable buttons of the front scope,
 * settle puts the focus on one of them, and only then do moves, presses and releases act on that
 * list. Calls to select, opened and closed merely record what settle will weigh later. The
 * remembered buttons are looked up in candidates_ again before use, since they may have stopped
 * being usable. Pointers to a FocusCandidate point into that vector and last only until the next
 * gather.
 */
#include "platform/ui/FocusNavigator.h"

#include <algorithm>

#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusHighlight.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiObjects.h"

namespace sc {

namespace {

// With no candidate the event keeps its default position, as when the pressed button has left the
// list before its release.
PointerEvent focusEvent(const FocusCandidate* on) {
    PointerEvent e;
    e.pointerId = PointerEvent::kFocusPointer;
    if (on) e.position = e.pressPosition = on->placement.center;
    return e;
}

}  // namespace

FocusScope* FocusNavigator::frontScope(Runtime& runtime) {
    const TypeInfo* type = Registry::find<FocusScope>();
    if (!type) return nullptr;
    FocusScope* front = nullptr;
    int frontOrder = 0;
    // In hierarchy order, so the last of the highest canvas order is the one drawn in front.
    for (Component* c : runtime.componentsOfClass(*type)) {
        if (c->isDestroying() || !c->isActiveAndEnabled()) continue;
        const Canvas* canvas = c->GetComponentInParent<Canvas>();
        if (!canvas || !canvas->isActiveAndEnabled()) continue;
        if (!front || canvas->sortingOrder >= frontOrder) {
            front = static_cast<FocusScope*>(c);
            frontOrder = canvas->sortingOrder;
        }
    }
    return front;
}

// The wish waits until settle runs, so it outlasts updates without a front scope; a later call
// replaces it.
void FocusNavigator::select(Button& button) {
    wanted_ = &button;
}

Button* FocusNavigator::focused() const {
    return focused_.get();
}

bool FocusNavigator::shown() const {
    return shown_ && focused_.get() != nullptr;
}

// Records the button focused at this moment, before settle moves the focus into the new scope, so
// that closed can hand it back.
void FocusNavigator::opened(FocusScope& scope) {
    scope.setOpener(focused_.get());
    openedSince_.emplace_back(&scope);
}

void FocusNavigator::closed(FocusScope& scope) {
    std::erase_if(openedSince_, [&](const Ref<FocusScope>& s) { return !s || s.get() == &scope; });
    // Closing a scope the focus did not last settle in leaves the place to return to unchanged.
    if (focusScope_.get() == &scope) restore_ = scope.opener();
}

const FocusCandidate* FocusNavigator::at(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= candidates_.size()) return nullptr;
    return &candidates_[static_cast<std::size_t>(index)];
}

void FocusNavigator::take(const FocusCandidate& c) {
    focused_ = c.button;
    lastCenter_ = c.placement.center;
}

const FocusCandidate* FocusNavigator::candidate(const Button* button) const {
    if (!button) return nullptr;
    for (const FocusCandidate& c : candidates_) {
        if (c.button == button) return &c;
    }
    return nullptr;
}

void FocusNavigator::gather(FocusScope& front, const UiLayout& layout) {
    candidates_.clear();
    const SceneObject& root = front.gameObject();
    for (const UiEntry& entry : layout.entries()) {
        // Comparing with the last candidate only works because a button's entries are expected
        // next to each other in the layout.
        Button* b = entry.button;
        // An object with several graphics is one button, placed by its first.
        if (!b || (!candidates_.empty() && candidates_.back().button == b)) continue;
        if (b->isDestroying() || !b->isActiveAndEnabled() || !b->interactable) continue;
        if (!isBelow(b->gameObject(), root)) continue;
        candidates_.push_back({b, entry.placement});
    }
}

// The first source that yields a candidate wins: the wish of game code, the present focus, the
// opener of a closed scope, the button nearest the last centre, firstSelected, then the first in
// reading order. A scope just opened skips the three after the wish, so a reopened page starts at
// firstSelected and not where it was left.
void FocusNavigator::settle(FocusScope& front) {
    const bool fresh = std::any_of(openedSince_.begin(), openedSince_.end(),
                                   [&](const Ref<FocusScope>& s) { return s.get() == &front; });
    const FocusCandidate* pick = candidate(wanted_.get());
    // Cleared even when the button could not take the focus, so a wish gets a single try.
    wanted_.reset();
    if (!pick && !fresh) pick = candidate(focused_.get());
    // Back to the opener only in a scope that stayed open under the one that closed: a page that
    // takes another's place starts afresh, whatever it had when it was left.
    if (!pick && !fresh) pick = candidate(restore_.get());
    // The focused button went off or stopped taking presses: the nearest one of the same scope.
    if (!pick && !fresh && focusScope_.get() == &front && lastCenter_)
        pick = at(focus_geometry::nearest(candidates_, *lastCenter_));
    if (!pick) pick = candidate(front.firstSelected.get());
    if (!pick && !candidates_.empty()) pick = at(focus_geometry::readingOrder(candidates_).front());

    focusScope_ = &front;
    // Leaving early keeps restore_ and the scope's entry in openedSince_, so a scope whose buttons
    // become usable some frames later still counts as just opened.
    if (!pick) {
        focused_.reset();
        lastCenter_.reset();
        return;
    }
    take(*pick);
    restore_.reset();
    std::erase_if(openedSince_, [&](const Ref<FocusScope>& s) { return !s || s.get() == &front; });
}

void FocusNavigator::move(FocusDirection direction) {
    const FocusCandidate* from = candidate(focused_.get());
    if (!from) return;
    // A focused slider takes left and right for its value.
    const bool sideways = direction == FocusDirection::Left || direction == FocusDirection::Right;
    if (Slider* slider = from->button->GetComponent<Slider>(); slider && sideways) {
        slider->stepBy(direction == FocusDirection::Right ? 1 : -1);
        return;
    }
    // With nothing ahead, next gives -1, at turns that into null and the focus stays where it is.
    if (const FocusCandidate* to = at(focus_geometry::next(candidates_, from->placement.center, direction)))
        take(*to);
}

void FocusNavigator::cycle(int step) {
    if (candidates_.empty()) return;
    const std::vector<int> order = focus_geometry::readingOrder(candidates_);
    const int n = static_cast<int>(order.size());
    int k = 0;  // where the focus is in that order (the start when it is on none)
    while (k < n && at(order[static_cast<std::size_t>(k)])->button != focused_.get())
        ++k;
    if (k == n) k = 0;
    // Adding n before the second remainder wraps backward steps: with n = 5, k = 0 and step -1,
    // the sum is -1 + 5 = 4, the last button.
    take(*at(order[static_cast<std::size_t>(((k + step) % n + n) % n)]));
}

void FocusNavigator::keepInView() const {
    const FocusCandidate* here = candidate(focused_.get());
    if (!here) return;
    ScrollRect* strip = here->button->GetComponentInParent<ScrollRect>();
    if (!strip || !strip->isActiveAndEnabled() || !strip->content) return;
    if (!isBelow(here->button->gameObject(), *strip->content)) return;
    // The margin is the frame's reach past the button, 6 + 7 = 13 units, so the highlight is taken
    // into account along with the button.
    strip->reveal(here->placement, focus_highlight::kReach);
}

void FocusNavigator::press() {
    const FocusCandidate* here = candidate(focused_.get());
    if (!here) return;
    // Kept apart from focused_, because the focus may move on while the key is still down.
    pressed_ = here->button;
    const PointerEvent e = focusEvent(here);
    forEachUiComponent(&here->button->gameObject(), [&](Component& c) { c.OnPointerDown(e); });
}

void FocusNavigator::release() {
    Button* b = pressed_.get();
    pressed_.reset();
    // Also ends a release whose press was suppressed in update, as pressed_ was then not set.
    if (!b) return;
    // Still the focused button: a click, as a pointer let go over what it pressed.
    const FocusCandidate* here = candidate(b);
    // Decided before any handler runs, so a focus change made in OnPointerUp does not alter it.
    const bool clicks = here && b == focused_.get();
    const PointerEvent e = focusEvent(here);
    SceneObject* object = &b->gameObject();
    forEachUiComponent(object, [&](Component& c) { c.OnPointerUp(e); });
    if (clicks) forEachUiComponent(object, [&](Component& c) { c.OnPointerClick(e); });
}

void FocusNavigator::update(FocusScope* front, const UiLayout& layout, float realDt) {
    const bool visible = Input::lastDevice() != InputDevice::Pointer;
    // True only on the frame the focus comes back into view after the pointer was in use.
    const bool revealing = visible && !shown_;
    shown_ = visible;
    // Read before the check for a front scope, so held keys and the repeat countdown stay current
    // while no scope is on.
    FocusIntent intent = input_.read(realDt);
    if (!front) {
        candidates_.clear();
        focused_.reset();
        focusScope_.reset();
        lastCenter_.reset();
        // The focus is already cleared here, so a button still held gets its OnPointerUp but no
        // click.
        if (intent.release) release();
        return;
    }
    gather(*front, layout);
    settle(*front);
    // Without this, the push that only showed the focus would start to repeat and move it while
    // still held.
    if (revealing) input_.holdStill();
    if (revealing || !visible) {
        // Hidden, or only now shown: nothing moves and nothing is pressed.
        intent.move.reset();
        intent.cycle = 0;
        intent.press = false;
    }
    if (intent.move) move(*intent.move);
    if (intent.cycle != 0) cycle(intent.cycle);
    // Follows move and cycle so that the strip scrolls to the newly focused button in the same
    // frame.
    if (visible) keepInView();
    if (intent.press) press();
    // Comes after press, so a tap that starts and ends within one frame still clicks. It is not
    // held back while the focus is hidden, or a button pressed earlier would stay down.
    if (intent.release) release();
}

}  // namespace sc
